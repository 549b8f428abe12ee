#include "shell/view/win/markers.h"

#include <numbers>

#include "core/numeric.h"
#include "platform/win/handle.h"
#include "shell/app.h"
#include "shell/shared_gdi.h"
#include "shell/view/win/far_parts.h"

namespace {

constexpr int kSmallCrossRadius = 5;
constexpr int kNeedleHalfWidth = 5;

}  // namespace

RECT RectAround(std::initializer_list<pixel_t> pixels, int margin) {
    const auto [left, right] = std::ranges::minmax(pixels, {}, &pixel_t::x);
    const auto [top, bottom] = std::ranges::minmax(pixels, {}, &pixel_t::y);
    return {left.x - margin, top.y - margin, right.x + margin + 1, bottom.y + margin + 1};
}

HBRUSH RoutingNodeBrush(int ref_count, bool parted) {
    if (parted)
        return g_RedBrush;
    switch (ref_count) {
        case 1: return g_BlueBrush;
        case 2: return g_YellowBrush;
        case 3: return g_LimeBrush;
        default: return g_MagentaBrush;
    }
}

void DrawLine(HDC dc, int from_x, int from_y, int to_x, int to_y) {
    MoveToEx(dc, from_x, from_y, nullptr);
    LineTo(dc, to_x, to_y);
}

void DrawLine(HDC dc, pixel_t from, pixel_t to) {
    std::vector<POINT> line{{from.x, from.y}, {to.x, to.y}};
    CutFarParts(line, figure_t::kLine);
    Polyline(dc, line.data(), static_cast<int>(line.size()));
}

void DrawSquareMarker(HDC dc, int x, int y, int radius) {
    Rectangle(dc, x - radius, y - radius, x + radius + 1, y + radius + 1);
}

void DrawOctagonMarker(HDC dc, int x, int y, int radius) {
    const int r = radius;
    const int d = r - static_cast<int>(r / std::numbers::sqrt2);
    const POINT corners[] = {{x - d, y - r}, {x + d, y - r}, {x + r, y - d}, {x + r, y + d},
                             {x + d, y + r}, {x - d, y + r}, {x - r, y + d}, {x - r, y - d}};
    Polygon(dc, corners, std::size(corners));
}

void DrawCrossMarker(HDC dc, int x, int y, int radius) {
    DrawLine(dc, x - radius, y - radius, x + radius + 1, y + radius + 1);
    DrawLine(dc, x - radius, y + radius, x + radius + 1, y - radius - 1);
}

void DrawSmallCross(HDC dc, int x, int y) {
    DrawCrossMarker(dc, x, y, kSmallCrossRadius);
}

void DrawHaloText(HDC dc, int x, int y, std::string_view text, COLORREF color) {
    SetBkMode(dc, TRANSPARENT);
    if (g_IsWinNT) {
        const auto copy_at = [&](int dx, int dy) {
            return POLYTEXTA{.x = x + dx, .y = y + dy, .n = static_cast<UINT>(text.size()), .lpstr = text.data()};
        };
        const POLYTEXTA halo[] = {copy_at(-1, -1), copy_at(1, -1), copy_at(-1, 1), copy_at(1, 1)};
        SetTextColor(dc, RGB(255, 255, 255));
        PolyTextOutA(dc, halo, std::size(halo));
    }
    SetTextColor(dc, color);
    TextOutA(dc, x, y, text.data(), static_cast<int>(text.size()));
}

POINT TurnedPoint(pixel_t origin, float heading, int right, int ahead) {
    const double c = std::cos(heading);
    const double s = std::sin(heading);
    return {RoundToInt(origin.x + right * c + ahead * s), RoundToInt(origin.y + right * s - ahead * c)};
}

void DrawHeadingArrow(HDC dc, int x, int y, float heading, int length) {
    const auto at = [&](int right, int ahead) { return TurnedPoint({x, y}, heading, right, ahead); };
    const auto draw_half = [&](int direction, HBRUSH brush) {
        const POINT corners[] = {at(direction * kNeedleHalfWidth, 0), at(-direction * kNeedleHalfWidth, 0),
                                 at(0, direction * length)};
        const selected_object_t selected(dc, brush);
        Polygon(dc, corners, std::size(corners));
    };
    draw_half(1, g_BlueBrush);
    draw_half(-1, g_RedBrush);
}
