#include "shell/view/win/view_scrolling.h"

#include "shell/shared_gdi.h"
#include "shell/view/scroll_bars.h"
#include "shell/view/view_transform.h"
#include "shell/view/win/back_buffer.h"
#include "shell/view/win/map_view.h"

namespace {

// Scrolled since the last redraw, and not yet applied to the origin.
pixel_t g_PendingScroll;

scroll_bar_t ReadBar(int which) {
    SCROLLINFO info = {sizeof info, SIF_ALL};
    GetScrollInfo(g_MapView, which, &info);
    return {info.nMin, info.nMax, static_cast<int>(info.nPage), info.nPos};
}

void WriteBar(int which, const scroll_bar_t& bar, UINT parts) {
    // Windows would paint it again even so.
    if (bar == ReadBar(which))
        return;
    const SCROLLINFO info = {sizeof info, parts | SIF_DISABLENOSCROLL, bar.minimum,
                             bar.maximum, static_cast<UINT>(bar.page), bar.position};
    SetScrollInfo(g_MapView, which, &info, TRUE);
}

void WriteBars(pixel_t shift, UINT parts) {
    WriteBar(SB_HORZ, HorizontalScrollBar(g_ViewOriginPx.x + shift.x), parts);
    WriteBar(SB_VERT, VerticalScrollBar(g_ViewOriginPx.y + shift.y), parts);
}

std::optional<scroll_request_t> RequestOf(int code) {
    switch (code) {
        case SB_LINEUP: return scroll_request_t::kLineBack;
        case SB_LINEDOWN: return scroll_request_t::kLineForward;
        case SB_PAGEUP: return scroll_request_t::kPageBack;
        case SB_PAGEDOWN: return scroll_request_t::kPageForward;
        case SB_THUMBTRACK: return scroll_request_t::kThumb;
        case SB_TOP: return scroll_request_t::kStart;
        case SB_BOTTOM: return scroll_request_t::kEnd;
        default: return std::nullopt;
    }
}

// Shows the old picture shifted, and hatches what that uncovers.
void ScrollViewBy(int dx, int dy) {
    WriteBars({dx, dy}, SIF_POS);
    const auto [width, height] = g_ViewSize;
    const RECT side_strip = dx > 0 ? RECT{width - dx, 0, width, height} : RECT{0, 0, -dx, height};
    const RECT end_strip = dy > 0 ? RECT{0, 0, width, dy} : RECT{0, height + dy, width, height};
    const window_dc_t dc(g_MapView);
    FillRect(dc, &side_strip, g_CrossHatchBrush);
    FillRect(dc, &end_strip, g_CrossHatchBrush);
    if (g_BackBuffer)
        g_BackBuffer->CopyTo(dc, -dx, dy);
}

void EndScroll() {
    const pixel_t shift = std::exchange(g_PendingScroll, {});
    // A drag that came back to its start has still wiped the overlays.
    if (shift == pixel_t())
        return InvalidateMapView();
    ScrollViewTo(g_ViewOriginPx.x + shift.x, g_ViewOriginPx.y + shift.y);
    RedrawMap();
}

}  // namespace

void OnViewScroll(int horizontal_code, int horizontal_position, int vertical_code, int vertical_position) {
    if (horizontal_code == SB_ENDSCROLL || vertical_code == SB_ENDSCROLL)
        return EndScroll();
    const pixel_t before = g_PendingScroll;
    if (const auto request = RequestOf(horizontal_code))
        g_PendingScroll.x += HorizontalScrollDistance(ReadBar(SB_HORZ), *request, horizontal_position);
    if (const auto request = RequestOf(vertical_code))
        g_PendingScroll.y += VerticalScrollDistance(ReadBar(SB_VERT), *request, vertical_position);
    if (g_PendingScroll != before)
        ScrollViewBy(g_PendingScroll.x, g_PendingScroll.y);
}

void UpdateScrollBars() {
    WriteBars({}, SIF_RANGE | SIF_PAGE | SIF_POS);
}
