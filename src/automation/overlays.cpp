#include "automation/overlays.h"

#include <numbers>

#include "shell/shared_gdi.h"
#include "shell/view/view_transform.h"
#include "shell/view/win/far_parts.h"

namespace {

constexpr int kHitDistancePx = 8;

font_t g_OverlayLabelFont;

// What a client gives may be any number.
int SafePixels(int pixels) {
    return std::clamp<int>(pixels, INT16_MIN, INT16_MAX);
}

void DrawCursorArrow(HDC dc, pixel_t at, float heading, int radius) {
    const int tip = radius - 1;
    const int shaft = radius / 3;
    // Pointing east.
    POINT corners[] = {{tip, 0}, {0, tip}, {0, shaft}, {-tip, shaft}, {-tip, -shaft}, {0, -shaft}, {0, -tip}};
    const double angle = (heading - 90) * std::numbers::pi / 180;
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    for (POINT& corner : corners) {
        corner = {at.x + RoundToInt(corner.x * cosine - corner.y * sine),
                  at.y + RoundToInt(corner.x * sine + corner.y * cosine)};
    }
    Polygon(dc, corners, std::size(corners));
}

void DrawCursorDisc(HDC dc, const overlay_cursor_t& cursor, pixel_t at) {
    const int radius = SafePixels(cursor.radius);
    SetDCPenColor(dc, RGB(0, 0, 0));
    SetDCBrushColor(dc, cursor.color);
    Ellipse(dc, at.x - radius, at.y - radius, at.x + radius + 1, at.y + radius + 1);
    if (!cursor.has_heading)
        return;
    SetDCPenColor(dc, cursor.arrow_color);
    SetDCBrushColor(dc, cursor.arrow_color);
    DrawCursorArrow(dc, at, cursor.heading, radius);
}

void DrawCursor(HDC dc, const overlay_cursor_t& cursor) {
    const pixel_t at = MapToView(cursor.position);
    if (IPicture* image = cursor.image) {
        DrawOlePicture(*image, dc, {at.x - SafePixels(cursor.hot_spot.x), at.y - SafePixels(cursor.hot_spot.y)},
                       OlePictureSize(*image, dc));
    } else {
        DrawCursorDisc(dc, cursor, at);
    }
    SetTextColor(dc, cursor.label_color);
    SetTextAlign(dc, cursor.label_alignment);
    TextOutA(dc, at.x + SafePixels(cursor.label_offset.x), at.y + SafePixels(cursor.label_offset.y),
             cursor.label.data(), static_cast<int>(cursor.label.size()));
}

void DrawPath(HDC dc, const overlay_path_t& path) {
    std::vector<POINT> pixels;
    for (const point_t point : path.points)
        pixels.push_back({MapToViewX(point.x), MapToViewY(point.y)});
    const auto draw_stretch = [&](int first, int last, COLORREF color) {
        if (first >= last)
            return;
        const pen_t pen(CreatePen(PS_SOLID, path.width, color));
        const selected_object_t selected(dc, pen);
        std::vector<POINT> stretch(pixels.begin() + first, pixels.begin() + last + 1);
        CutFarParts(stretch, figure_t::kLine);
        Polyline(dc, stretch.data(), static_cast<int>(stretch.size()));
    };
    const int last = static_cast<int>(pixels.size()) - 1;
    const int to = std::max(std::min(path.highlighted_to, last), 0);
    const int from = std::clamp(path.highlighted_from, 0, to);
    draw_stretch(0, from, path.color);
    draw_stretch(to, last, path.color);
    draw_stretch(from, to, path.highlighted_color);
}

}  // namespace

void SetOverlayLabelFont(const std::string& face, int height, bool bold, bool italic) {
    LOGFONTA font{
        .lfHeight = height, .lfWeight = bold ? FW_BOLD : FW_NORMAL, .lfItalic = italic, .lfCharSet = DEFAULT_CHARSET};
    face.copy(font.lfFaceName, LF_FACESIZE - 1);
    g_OverlayLabelFont = font_t(CreateFontIndirectA(&font));
}

void DeleteOverlayLabelFont() {
    g_OverlayLabelFont.Close();
}

void DrawOverlayPaths(HDC dc) {
    const std::lock_guard lock(g_MapLock);
    for (const auto& path : g_OverlayPaths) {
        if (!path->hidden)
            DrawPath(dc, *path);
    }
}

void DrawOverlayCursors(HDC dc, const rect_t& visible) {
    const std::lock_guard lock(g_MapLock);
    const saved_dc_t saved(dc);
    SelectObject(dc, GetStockObject(DC_PEN));
    SelectObject(dc, GetStockObject(DC_BRUSH));
    SelectObject(dc, g_OverlayLabelFont ? g_OverlayLabelFont.Get() : g_SmallFont);
    SetBkMode(dc, TRANSPARENT);
    for (const auto& cursor : g_OverlayCursors) {
        if (!cursor->hidden && visible.ContainsPoint(cursor->position))
            DrawCursor(dc, *cursor);
    }
}

std::shared_ptr<overlay_cursor_t> FindOverlayCursorAt(int x, int y) {
    const std::lock_guard lock(g_MapLock);
    for (const auto& cursor : g_OverlayCursors) {
        const pixel_t at = MapToView(cursor->position);
        if (!cursor->hidden && std::abs(at.x - x) < kHitDistancePx && std::abs(at.y - y) < kHitDistancePx)
            return cursor;
    }
    return nullptr;
}
