#include "shell/view/win/overlays.h"

#include <algorithm>
#include <vector>

#include "platform/win/handle.h"
#include "shell/shared_gdi.h"
#include "shell/view/grid.h"
#include "shell/view/scale_bar.h"
#include "shell/view/view_transform.h"
#include "shell/view/win/markers.h"

namespace {

constexpr int kLabelGapPx = 2;
constexpr COLORREF kGridLabelColor = RGB(128, 128, 128);
constexpr int kScaleBarSegments = 4;
constexpr int kScaleBarTickPx = 5;
// The white halo reaches a pixel beyond the letters.
constexpr int kHaloPx = 1;

// Where the text will be drawn, halo included, with the alignment that the caller has set.
RECT TextBounds(HDC dc, int x, int y, std::string_view text) {
    SIZE size = {};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    const UINT align = GetTextAlign(dc);
    const int left = (align & TA_CENTER) == TA_CENTER ? x - size.cx / 2 : x;
    const int top = (align & TA_BOTTOM) == TA_BOTTOM ? y - size.cy : y;
    return {left - kHaloPx, top - kHaloPx, left + size.cx + kHaloPx, top + size.cy + kHaloPx};
}

bool Overlap(const RECT& a, const RECT& b) {
    RECT common;
    return IntersectRect(&common, &a, &b) != 0;
}

// The label stands under the first segment, clear of the line, which its halo would cut.
void AlignScaleBarLabel(HDC dc) {
    SelectObject(dc, g_SmallFont);
    SetTextAlign(dc, TA_CENTER | TA_TOP);
}

POINT ScaleBarLabelPlace(int x, int y) {
    return {RoundToInt(x + ScaleBarLengthPx() / 2), y + kLabelGapPx};
}

}  // namespace

void DrawGrid(HDC dc, const RECT& client, const RECT& keep_clear) {
    if (IsMapExtentEmpty())
        return;
    const saved_dc_t saved(dc);
    SelectObject(dc, g_GridPen);
    SelectObject(dc, g_SmallFont);
    SetROP2(dc, R2_COPYPEN);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    // A line keeps its label only where the label can be read: in the corner the first parallel's would lie on the
    // first meridian's.
    std::vector<RECT> taken = {keep_clear};
    const auto draw_label = [&](int x, int y, const std::string& label) {
        const RECT bounds = TextBounds(dc, x, y, label);
        if (std::ranges::any_of(taken, [&](const RECT& other) { return Overlap(bounds, other); }))
            return;
        DrawHaloText(dc, x, y, label, kGridLabelColor);
        taken.push_back(bounds);
    };
    for (const auto& [x, label] : VisibleMeridians()) {
        DrawLine(dc, x, 0, x, client.bottom);
        draw_label(x + kLabelGapPx, kLabelGapPx, label);
    }
    for (const auto& [y, label] : VisibleParallels()) {
        DrawLine(dc, 0, y, client.right, y);
        draw_label(kLabelGapPx, y + kLabelGapPx, label);
    }
}

RECT ScaleBarBounds(HDC dc, int x, int y) {
    if (IsMapExtentEmpty())
        return {};
    const saved_dc_t saved(dc);
    AlignScaleBarLabel(dc);
    const POINT label = ScaleBarLabelPlace(x, y);
    const RECT text = TextBounds(dc, label.x, label.y, FormatScaleBarText(g_ViewScale));
    // The white pen is three pixels wide.
    const RECT bar = {x - 1, y - kScaleBarTickPx - 1, RoundToInt(x + kScaleBarSegments * ScaleBarLengthPx()) + 2,
                      y + 2};
    RECT bounds;
    UnionRect(&bounds, &bar, &text);
    return bounds;
}

void DrawScaleBar(HDC dc, int x, int y) {
    if (IsMapExtentEmpty())
        return;
    const saved_dc_t saved(dc);
    const float length = ScaleBarLengthPx();
    SetROP2(dc, R2_COPYPEN);
    for (const HPEN pen : {g_WideWhitePen, g_BlackPen}) {
        SelectObject(dc, pen);
        for (int i = 0; i < kScaleBarSegments; ++i) {
            const int left = RoundToInt(x + i * length);
            const int right = RoundToInt(x + (i + 1) * length);
            const POINT segment[] = {{left, y - kScaleBarTickPx}, {left, y}, {right, y}, {right, y - kScaleBarTickPx}};
            Polyline(dc, segment, std::size(segment));
        }
    }
    AlignScaleBarLabel(dc);
    const POINT label = ScaleBarLabelPlace(x, y);
    DrawHaloText(dc, label.x, label.y, FormatScaleBarText(g_ViewScale), RGB(0, 0, 0));
}
