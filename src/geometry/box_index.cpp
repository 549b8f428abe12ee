#include "geometry/box_index.h"

box_index_t::box_index_t(std::vector<item_t> items) : items_(std::move(items)) {
    Build(0, 0, items_.size());
}

void box_index_t::Build(size_t node, size_t first, size_t end) {
    if (end - first <= kLeafSize)
        return;
    rect_t bounds;
    rect_t centres;
    for (size_t i = first; i < end; ++i) {
        bounds.ExtendByRect(items_[i].box);
        centres.ExtendByPoint(items_[i].box.Center());
    }
    bounds_.resize(std::max(bounds_.size(), node + 1));
    bounds_[node] = bounds;

    const auto axis = centres.Width() > centres.Height() ? &point_t::x : &point_t::y;
    const size_t middle = (first + end) / 2;
    std::ranges::nth_element(items_.begin() + first, items_.begin() + middle, items_.begin() + end, {},
                             [axis](const item_t& item) { return item.box.Center().*axis; });
    Build(2 * node + 1, first, middle);
    Build(2 * node + 2, middle, end);
}
