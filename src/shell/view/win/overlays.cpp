#include "shell/view/win/overlays.h"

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

}  // namespace

void DrawGrid(HDC dc, const RECT& client) {
    if (IsMapExtentEmpty())
        return;
    const saved_dc_t saved(dc);
    SelectObject(dc, g_GridPen);
    SelectObject(dc, g_SmallFont);
    SetROP2(dc, R2_COPYPEN);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    for (const auto& [x, label] : VisibleMeridians()) {
        DrawLine(dc, x, 0, x, client.bottom);
        DrawHaloText(dc, x + kLabelGapPx, kLabelGapPx, label, kGridLabelColor);
    }
    for (const auto& [y, label] : VisibleParallels()) {
        DrawLine(dc, 0, y, client.right, y);
        DrawHaloText(dc, kLabelGapPx, y + kLabelGapPx, label, kGridLabelColor);
    }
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
    // The label stands under the first segment, clear of the line, which its halo would cut.
    SelectObject(dc, g_SmallFont);
    SetTextAlign(dc, TA_CENTER | TA_TOP);
    DrawHaloText(dc, RoundToInt(x + length / 2), y + kLabelGapPx, FormatScaleBarText(g_ViewScale), RGB(0, 0, 0));
}
