// Finds, among many rectangles that do not change, those that meet a given one.
#pragma once

#include <vector>

#include "core/coordinates.h"

class box_index_t {
public:
    struct item_t {
        rect_t box;
        size_t id;
    };

    explicit box_index_t(std::vector<item_t> items);

    // Calls visit(id), in no particular order. To touch is to meet.
    template <typename Visit>
    void ForEachMeeting(const rect_t& box, const Visit& visit) const {
        Search(box, visit, 0, 0, items_.size());
    }

private:
    static constexpr size_t kLeafSize = 24;

    // A node of the tree is a range of the items; its halves are the nodes 2n + 1 and 2n + 2.
    void Build(size_t node, size_t first, size_t end);

    template <typename Visit>
    void Search(const rect_t& box, const Visit& visit, size_t node, size_t first, size_t end) const {
        if (end - first <= kLeafSize) {
            for (size_t i = first; i < end; ++i) {
                if (items_[i].box.Intersects(box))
                    visit(items_[i].id);
            }
        } else if (bounds_[node].Intersects(box)) {
            Search(box, visit, 2 * node + 1, first, (first + end) / 2);
            Search(box, visit, 2 * node + 2, (first + end) / 2, end);
        }
    }

    std::vector<item_t> items_;
    std::vector<rect_t> bounds_;  // Of the nodes that have halves.
};
