#include "core/types/win/label_drawing.h"

#include <cmath>
#include <optional>

#include "core/document.h"
#include "core/types/label_caption.h"
#include "core/types/type_set.h"
#include "core/types/win/label_fonts.h"
#include "platform/win/handle.h"
#include "shell/shared_gdi.h"
#include "shell/view/detail_levels.h"
#include "shell/view/view_transform.h"

namespace {

// In pixels.
constexpr int kLabelShift = 2;  // Right and down from the map point.
constexpr int kDistanceFromLine = 3;
constexpr int kShieldPadding = 2;  // On the left and on the right.

constexpr UINT kTopLeft = TA_LEFT | TA_TOP;
constexpr UINT kOnBaseline = TA_CENTER | TA_BASELINE;

void PutText(HDC dc, int x, int y, UINT alignment, const std::string& text) {
    const UINT previous = SetTextAlign(dc, alignment);
    TextOutA(dc, x, y, text.data(), static_cast<int>(text.size()));
    SetTextAlign(dc, previous);
}

std::optional<point_t> LabelPoint(const rgn_t& object) {
    if (object.HasFlag(kRgnLabelPlaced))
        return object.label_anchor;
    for (const rgn_origin_t& origin : object.origins) {
        if (!origin.deleted && (object.IsGpsItem() || IsLevelShown(origin.level, object.end_level)))
            return origin.point;
    }
    return std::nullopt;
}

void DrawUpright(HDC dc, const rgn_t& object, point_t point, UINT alignment, const std::string& text) {
    const selected_object_t selected(dc, LabelFont(object.GetType()->label_font));
    PutText(dc, MapToViewX(point.x) + kLabelShift, MapToViewY(point.y) + kLabelShift, alignment, text);
}

void DrawLabelAtPoint(HDC dc, const rgn_t& object, const std::string& text) {
    if (const std::optional<point_t> point = LabelPoint(object))
        DrawUpright(dc, object, *point, kTopLeft, text);
}

void DrawLabelCentered(HDC dc, const rgn_t& object, const std::string& text) {
    if (const std::optional<point_t> point = LabelPoint(object))
        DrawUpright(dc, object, *point, kOnBaseline, text);
}

void DrawLabelAtAnchor(HDC dc, const rgn_t& object, const std::string& text) {
    DrawUpright(dc, object, object.label_anchor, kOnBaseline, text);
}

void DrawRotatedLabel(HDC dc, const rgn_t& object, const std::string& text) {
    if (!object.HasFlag(kRgnLabelPlaced))
        return;
    const pixel_t anchor = MapToView(object.label_anchor);
    const double radians = object.label_angle * kPiFloat / 180;
    const int x = anchor.x - static_cast<int>(kDistanceFromLine * std::sin(radians)) + kLabelShift;
    const int y = anchor.y - static_cast<int>(kDistanceFromLine * std::cos(radians)) + kLabelShift;
    const selected_object_t selected(dc, RotatedLabelFont(object.label_angle));
    PutText(dc, x, y, kOnBaseline, text);
}

void DrawShield(HDC dc, pixel_t center, const std::string& text) {
    const selected_object_t font(dc, g_SmallFont);
    const selected_object_t pen(dc, g_BlackPen);
    const selected_object_t brush(dc, g_WhiteBrush);
    SIZE size = {};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    const int left = center.x - size.cx / 2;
    const int top = center.y - size.cy / 2;
    Rectangle(dc, left - kShieldPadding, top, left + size.cx + kShieldPadding, top + size.cy);
    SetTextColor(dc, RGB(0, 0, 0));
    PutText(dc, left, top, kTopLeft, text);
}

void DrawShieldOrRotatedLabel(HDC dc, const rgn_t& object, const label_caption_t& caption) {
    if (!caption.shield)
        DrawRotatedLabel(dc, object, caption.text);
    else if (object.HasFlag(kRgnLabelPlaced))
        DrawShield(dc, MapToView(object.label_anchor), caption.text);
}

}  // namespace

void DrawRgnLabel(HDC dc, const rgn_t& object) {
    const rgn_type_t* type = object.GetType();
    if (!type)
        return;
    const label_caption_t caption = LabelCaption(object.label, type->draw_label, g_Map.header.Elevation);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, type->label_color);

    using enum label_drawing_t;
    switch (type->draw_label) {
        case kAtPoint:
        case kElevation:
        case kDepth:
        case kWithElevation: return DrawLabelAtPoint(dc, object, caption.text);
        case kCentered: return DrawLabelCentered(dc, object, caption.text);
        case kAtAnchor: return DrawLabelAtAnchor(dc, object, caption.text);
        case kRotated:
        case kRotatedElevation:
        case kRotatedDepth: return DrawRotatedLabel(dc, object, caption.text);
        case kShieldOrRotated: return DrawShieldOrRotatedLabel(dc, object, caption);
    }
}
