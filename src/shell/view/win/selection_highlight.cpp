#include "shell/view/win/selection_highlight.h"

#include "core/types/win/type_drawing.h"
#include "resources/picture_ids.h"
#include "shell/shared_gdi.h"
#include "shell/view/detail_levels.h"
#include "shell/view/view_flags.h"
#include "shell/view/win/back_buffer.h"
#include "shell/view/win/far_parts.h"
#include "shell/view/win/hairline.h"
#include "shell/view/win/highlight_layer.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kFirstColor = RGB(0x40, 0x40, 0xFF);
constexpr COLORREF kOthersColor = RGB(0x20, 0xFF, 0x20);
constexpr int kOutlineWidthPx = 2;
constexpr int kCircleRadiusPx = 8;
constexpr int kCircleReachPx = kCircleRadiusPx + kOutlineWidthPx;
// Inverted, this grey hardly changes.
constexpr fill_style_t kMiddleGreyFill = {texture_t::kSolid, HexColor(0x808080)};

// From this size on, a selection is not drawn anew at each repaint.
constexpr size_t kLargeSelection = 500;

pixel_t g_DragOffset;

bool FollowsDrag(const selection_item_t& item) {
    return item.object ? !item.object->IsGpsItem() : !item.height_map;
}

class highlighter_t {
public:
    highlighter_t(HDC dc, bool first)
        : dc_(dc),
          color_(first ? kFirstColor : kOthersColor),
          brush_(LoadPatternBrush(first ? kPatternSelectionFirst : kPatternSelectionOther)),
          saved_(dc) {
        SetBkMode(dc, TRANSPARENT);
        SetBkColor(dc, kWhite);
        SetTextColor(dc, kBlack);
        SetROP2(dc, R2_COPYPEN);
    }

    // Writes outlines and circles straight into the pixels, which is many times faster than GDI.
    highlighter_t(const highlight_layer_t& layer, bool first) : highlighter_t(static_cast<HDC>(layer), first) {
        const highlight_layer_t sample({2 * kCircleReachPx + 1, 2 * kCircleReachPx + 1});
        if (!sample.IsValid())
            return;
        highlighter_t(static_cast<HDC>(sample), first).DrawCircle({kCircleReachPx, kCircleReachPx});
        GdiFlush();
        for (int y = 0; y < sample.Height(); ++y) {
            for (int x = 0; x < sample.Width(); ++x) {
                if (*sample.PixelAt(x, y) != *sample.PixelAt(0, 0))
                    circle_.emplace_back((y - kCircleReachPx) * layer.Width() + x - kCircleReachPx,
                                         *sample.PixelAt(x, y));
            }
        }
        layer_ = &layer;
    }

    void DrawSelectionItem(const selection_item_t& item, pixel_t offset) {
        offset_ = offset;
        if (item.object)
            DrawObject(*item.object, item.index);
        else if (item.image && !item.image->removed)
            DrawAttachment(item.image->bounds);
        else if (item.height_map && !item.height_map->removed)
            DrawAttachment(item.height_map->PictureBounds());
    }

private:
    void DrawAttachment(const rect_t& bounds) const {
        if (!g_ShowAttachments || !bounds.Intersects(visible_))
            return;
        SelectObject(dc_, brush_);
        PatBlt(dc_, MapToViewX(bounds.x0) + offset_.x, MapToViewY(bounds.y1) + offset_.y,
               FloorToPixel(bounds.Width() * g_PixelsPerDegree.x + 0.5f),
               FloorToPixel(bounds.Height() * g_PixelsPerDegree.y + 0.5f), PATINVERT);
    }

    void DrawObject(const rgn_t& object, int index) {
        if (!object.bbox.Intersects(visible_) || object.IsDeleted() || (object.IsGpsItem() && !g_ShowAttachments))
            return;
        const rgn_type_t* type = object.GetType();
        if (!type)
            return;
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
            DrawOutline();
        } else {
            DrawOutline();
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

    void DrawOutline() {
        if (!layer_ || !StrokeWithHairlines())
            Stroke(pen_);
    }

    // Four hairlines around a pixel's corner make the wide line. False when it leaves the layer.
    bool StrokeWithHairlines() {
        GdiFlush();
        bool inside = true;
        for (const POINT step : {POINT{-1, 0}, POINT{0, -1}, POINT{1, 0}, POINT{0, 1}}) {
            inside = inside && DrawHairline(*layer_, pixels_, color_);
            for (POINT& pixel : pixels_)
                pixel = {pixel.x + step.x, pixel.y + step.y};
        }
        return inside;
    }

    void Stroke(HPEN pen) const {
        SelectObject(dc_, pen);
        Polyline(dc_, pixels_.data(), static_cast<int>(pixels_.size()));
    }

    void DrawCircle(POINT centre) const {
        if (layer_ && layer_->Contains({centre.x - kCircleReachPx, centre.y - kCircleReachPx,
                                        centre.x + kCircleReachPx + 1, centre.y + kCircleReachPx + 1})) {
            GdiFlush();
            for (const auto& [distance, pixel] : circle_)
                layer_->PixelAt(centre.x, centre.y)[distance] = pixel;
            return;
        }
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
    const COLORREF color_;
    const pen_t pen_{CreatePen(PS_SOLID, kOutlineWidthPx, color_)};
    const pen_t dotted_pen_{CreatePen(PS_DOT, 1, kWhite)};
    const brush_t brush_;
    const saved_dc_t saved_;  // Takes the pens and the brush out of the device context before they go.
    const rect_t visible_ = GetVisibleMapRect();
    const shown_levels_t levels_;
    pixel_t offset_;
    std::vector<POINT> pixels_;
    const highlight_layer_t* layer_ = nullptr;
    std::vector<std::pair<int, uint32_t>> circle_;  // Its pixels, by their distance from the centre in the layer.
};

// The highlight of the selection as it was when this was made.
class recorded_highlight_t {
public:
    recorded_highlight_t() {
        Record(resting_, false);
        Record(dragged_, true);
    }

    bool IsCurrent() const { return std::ranges::equal(selection_, g_Selection, &selection_item_t::IsSamePiece); }

    void Draw(HDC dc) const {
        g_BackBuffer->CopyTo(picture_, 0, 0);
        resting_.LayOver(picture_, {});
        dragged_.LayOver(picture_, g_DragOffset);
        picture_.CopyTo(dc, 0, 0);
    }

private:
    void Record(const highlight_layer_t& layer, bool dragged) const {
        if (FollowsDrag(selection_.front()) == dragged)
            highlighter_t(layer, true).DrawSelectionItem(selection_.front(), {});
        highlighter_t others(layer, false);
        for (const selection_item_t& item : std::span(selection_).subspan(1)) {
            if (FollowsDrag(item) == dragged)
                others.DrawSelectionItem(item, {});
        }
    }

    const selection_t selection_ = g_Selection;
    const pixel_size_t size_{g_BackBuffer->Width(), g_BackBuffer->Height()};
    const highlight_layer_t resting_{size_};
    const highlight_layer_t dragged_{size_};
    const canvas_t picture_{size_.width, size_.height};
};

std::optional<recorded_highlight_t> g_RecordedHighlight;

}  // namespace

void SetSelectionDragOffset(pixel_t offset) {
    g_DragOffset = offset;
}

void ForgetSelectionHighlight() {
    g_RecordedHighlight.reset();
}

void DrawSelection(HDC dc) {
    if (g_Selection.empty())
        return ForgetSelectionHighlight();
    const std::lock_guard lock(g_MapLock);
    if (g_Selection.size() >= kLargeSelection && g_BackBuffer) {
        try {
            if (!g_RecordedHighlight || !g_RecordedHighlight->IsCurrent())
                g_RecordedHighlight.emplace();
            return g_RecordedHighlight->Draw(dc);
        } catch (const std::bad_alloc&) {
            // A record may not fit beside a selection of everything; drawing it anew each time takes no memory.
            ForgetSelectionHighlight();
        }
    }
    const auto offset = [](const selection_item_t& item) { return FollowsDrag(item) ? g_DragOffset : pixel_t(); };
    highlighter_t(dc, true).DrawSelectionItem(g_Selection.front(), offset(g_Selection.front()));
    highlighter_t others(dc, false);
    for (const selection_item_t& item : std::span(g_Selection).subspan(1))
        others.DrawSelectionItem(item, offset(item));
}
