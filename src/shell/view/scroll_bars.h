// The arithmetic of the view's scroll bars. The vertical one runs downward while the view's origin counts upward.
#pragma once

struct scroll_bar_t {
    int minimum = 0;
    int maximum = 0;
    int page = 0;
    int position = 0;

    bool operator==(const scroll_bar_t&) const = default;
    int MaxPosition() const { return maximum - page + 1; }
};

// The bars for the view with this origin.
scroll_bar_t HorizontalScrollBar(int origin_x);
scroll_bar_t VerticalScrollBar(int origin_y);

// Back is left or up.
enum class scroll_request_t { kLineBack, kLineForward, kPageBack, kPageForward, kThumb, kStart, kEnd };

// By how many pixels the request moves the origin. `thumb` is the wanted position, for kThumb.
int HorizontalScrollDistance(const scroll_bar_t& bar, scroll_request_t request, int thumb);
int VerticalScrollDistance(const scroll_bar_t& bar, scroll_request_t request, int thumb);
