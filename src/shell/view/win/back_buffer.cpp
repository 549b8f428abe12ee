#include "shell/view/win/back_buffer.h"

#include "automation/overlays.h"
#include "resources/string_ids.h"
#include "shell/app.h"
#include "shell/shared_gdi.h"
#include "shell/view/view_transform.h"
#include "shell/view/win/map_renderer.h"
#include "shell/view/win/map_view.h"
#include "shell/view/win/mini_map.h"
#include "shell/view/win/selection_highlight.h"
#include "shell/view/win/view_scrolling.h"

namespace {

// Painting the status bar takes longer than most renderings do, and nobody could read it in less time than this.
constexpr DWORD kReportIntervalMs = 150;

void RenderBackBuffer() {
    const CWaitCursor wait;
    const std::lock_guard lock(g_MapLock);
    if (IsMapExtentEmpty())
        return g_BackBuffer->Fill(g_GreyBrush);
    DWORD last_report = GetTickCount();
    RenderMap(g_Map, {*g_BackBuffer, &*g_BackBuffer}, GetVisibleMapRect(), [&](int percent) {
        if (GetTickCount() - last_report < kReportIntervalMs)
            return;
        SetStatusText(GetResString(IDS_RENDERING));
        SetProgress(percent);
        last_report = GetTickCount();
    });
    DrawOverlayPaths(*g_BackBuffer);
    DrawOverlayCursors(*g_BackBuffer, GetVisibleMapRect());
    SetStatusReady();
}

}  // namespace

void RedrawMap() {
    if (!IsMainThread())
        return RunOnMainThread(RedrawMap);
    if (!g_MapView)
        return;
    UpdateScrollBars();
    if (!g_BackBuffer || pixel_size_t{g_BackBuffer->Width(), g_BackBuffer->Height()} != g_ViewSize)
        g_BackBuffer.emplace(g_ViewSize.width, g_ViewSize.height);
    ForgetSelectionHighlight();
    RenderBackBuffer();
    InvalidateMapView();
    RefreshMiniMap();
    const POINT cursor = GetCursorInView();
    ShowPositionOfPixel(cursor.x, cursor.y);
}
