#include "shell/view/scroll_bars.h"

#include "shell/view/view_transform.h"

namespace {

constexpr int kLinesPerPage = 20;

// The thumb stands for the view on the map or, where the map is the smaller, for the map in the view.
scroll_bar_t Bar(int size, int extent, int position) {
    return {-kScrollMarginPx, std::max(size, extent) + kScrollMarginPx - 1, std::min(size, extent), position};
}

int NewPosition(const scroll_bar_t& bar, scroll_request_t request, int thumb, int page, int start) {
    int position = bar.position;
    switch (request) {
        case scroll_request_t::kLineBack: position -= page / kLinesPerPage; break;
        case scroll_request_t::kLineForward: position += page / kLinesPerPage; break;
        case scroll_request_t::kPageBack: position -= page / 2; break;
        case scroll_request_t::kPageForward: position += page / 2; break;
        case scroll_request_t::kThumb: position = thumb; break;
        case scroll_request_t::kStart: position = start; break;
        case scroll_request_t::kEnd: position = bar.MaxPosition(); break;
    }
    return std::max(bar.minimum, std::min(position, bar.MaxPosition()));
}

}  // namespace

scroll_bar_t HorizontalScrollBar(int origin_x) {
    const int size = g_ViewSize.width;
    const int extent = g_ViewExtentPx.x;
    return Bar(size, extent, size > extent ? origin_x + size - extent - 1 : origin_x);
}

scroll_bar_t VerticalScrollBar(int origin_y) {
    const int size = g_ViewSize.height;
    const int extent = g_ViewExtentPx.y;
    return Bar(size, extent, size > extent ? -origin_y : extent - origin_y - size);
}

int HorizontalScrollDistance(const scroll_bar_t& bar, scroll_request_t request, int thumb) {
    return NewPosition(bar, request, thumb, bar.page, bar.minimum) - bar.position;
}

int VerticalScrollDistance(const scroll_bar_t& bar, scroll_request_t request, int thumb) {
    return bar.position - NewPosition(bar, request, thumb, bar.page - 1, 0);
}
