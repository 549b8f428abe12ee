#include "shell/view/win/selection_highlight.h"

#include "core/types/win/type_drawing.h"
#include "resources/picture_ids.h"
#include "shell/shared_gdi.h"
#include "shell/view/detail_levels.h"
#include "shell/view/view_flags.h"
#include "shell/view/win/far_parts.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kFirstColor = RGB(0x40, 0x40, 0xFF);
constexpr COLORREF kOthersColor = RGB(0x20, 0xFF, 0x20);
constexpr int kOutlineWidthPx = 2;
constexpr int kCircleRadiusPx = 8;
// Inverted, this grey hardly changes.
constexpr fill_style_t kMiddleGreyFill = {texture_t::kSolid, HexColor(0x808080)};

pixel_t g_DragOffset;

class highlighter_t {
public:
    highlighter_t(HDC dc, COLORREF color, int pattern)
        : dc_(dc), pen_(CreatePen(PS_SOLID, kOutlineWidthPx, color)), brush_(LoadPatternBrush(pattern)), saved_(dc) {
        SetBkMode(dc, TRANSPARENT);
        SetBkColor(dc, kWhite);
        SetTextColor(dc, kBlack);
        SetROP2(dc, R2_COPYPEN);
    }

    void DrawSelectionItem(const selection_item_t& item) {
        if (item.object)
            DrawObject(*item.object, item.index);
        else if (item.image && !item.image->removed)
            DrawAttachment(item.image->bounds, g_DragOffset);
        else if (item.height_map && !item.height_map->removed)
            DrawAttachment(item.height_map->PictureBounds(), {});
    }

private:
    void DrawAttachment(const rect_t& bounds, pixel_t offset) const {
        if (!g_ShowAttachments || !bounds.Intersects(visible_))
            return;
        SelectObject(dc_, brush_);
        PatBlt(dc_, MapToViewX(bounds.x0) + offset.x, MapToViewY(bounds.y1) + offset.y,
               FloorToPixel(bounds.Width() * g_PixelsPerDegree.x + 0.5f),
               FloorToPixel(bounds.Height() * g_PixelsPerDegree.y + 0.5f), PATINVERT);
    }

    void DrawObject(const rgn_t& object, int index) {
        if (!object.bbox.Intersects(visible_) || object.IsDeleted() || (object.IsGpsItem() && !g_ShowAttachments))
            return;
        const rgn_type_t* type = object.GetType();
        if (!type)
            return;
        offset_ = object.IsGpsItem() ? pixel_t() : g_DragOffset;
        const auto is_shown = [&](const auto& pieces, int i) {
            return (index == kWholeObject || index == i) && !pieces[i].deleted &&
                   levels_.Shows(object, pieces[i].level);
        };
        for (int i = 0; i < std::ssize(object.elements); ++i) {
            if (is_shown(object.elements, i) && object.elements[i].bbox.Intersects(visible_))
                DrawElement(object.elements[i], object.kind, *type);
        }
        for (int i = 0; i < std::ssize(object.origins) && type->icon; ++i) {
            if (is_shown(object.origins, i) && visible_.ContainsPoint(object.origins[i].point))
                DrawCircle(ToPixel(object.origins[i].point));
        }
    }

    void DrawElement(const rgn_element_t& element, rgn_kind_t kind, const rgn_type_t& type) {
        pixels_.clear();
        for (const point_t point : element.points) {
            const POINT pixel = ToPixel(point);
            if (pixels_.empty() || pixel.x != pixels_.back().x || pixel.y != pixels_.back().y)
                pixels_.push_back(pixel);
        }
        CutFarParts(pixels_, kind == kPolygon ? figure_t::kRing : figure_t::kLine);
        if (pixels_.size() < 2)
            return;
        if (kind == kPolygon) {
            FillRing(type.brush == kMiddleGreyFill ? R2_MERGEPEN : R2_XORPEN);
            pixels_.push_back(pixels_.front());
            Stroke(pen_);
        } else {
            Stroke(pen_);
            Stroke(dotted_pen_);
        }
    }

    void FillRing(int mix) const {
        SelectObject(dc_, g_NullPen);
        SelectObject(dc_, brush_);
        SetROP2(dc_, mix);
        Polygon(dc_, pixels_.data(), static_cast<int>(pixels_.size()));
        SetROP2(dc_, R2_COPYPEN);
    }

    void Stroke(HPEN pen) const {
        SelectObject(dc_, pen);
        Polyline(dc_, pixels_.data(), static_cast<int>(pixels_.size()));
    }

    void DrawCircle(POINT centre) const {
        SelectObject(dc_, g_NullBrush);
        for (const HPEN pen : {pen_.Get(), dotted_pen_.Get()}) {
            SelectObject(dc_, pen);
            Ellipse(dc_, centre.x - kCircleRadiusPx, centre.y - kCircleRadiusPx, centre.x + kCircleRadiusPx + 1,
                    centre.y + kCircleRadiusPx + 1);
        }
        SetPixelV(dc_, centre.x, centre.y, kBlack);
    }

    POINT ToPixel(point_t point) const { return {MapToViewX(point.x) + offset_.x, MapToViewY(point.y) + offset_.y}; }

    const HDC dc_;
    const pen_t pen_;
    const pen_t dotted_pen_{CreatePen(PS_DOT, 1, kWhite)};
    const brush_t brush_;
    const saved_dc_t saved_;  // Takes the pens and the brush out of the device context before they go.
    const rect_t visible_ = GetVisibleMapRect();
    const shown_levels_t levels_;
    pixel_t offset_;
    std::vector<POINT> pixels_;
};

}  // namespace

void SetSelectionDragOffset(pixel_t offset) {
    g_DragOffset = offset;
}

void DrawSelection(HDC dc) {
    if (g_Selection.empty())
        return;
    const std::lock_guard lock(g_MapLock);
    highlighter_t(dc, kFirstColor, kPatternSelectionFirst).DrawSelectionItem(g_Selection.front());
    highlighter_t others(dc, kOthersColor, kPatternSelectionOther);
    for (const selection_item_t& item : std::span(g_Selection).subspan(1))
        others.DrawSelectionItem(item);
}
