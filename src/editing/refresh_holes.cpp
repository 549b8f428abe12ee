// The action that sorts the rings of a polygon into outer rings and their holes.
#include <algorithm>
#include <numeric>

#include "editing/element_actions.h"
#include "editing/object_action.h"

namespace {

using rings_t = counted_array<rgn_element_t>;

// A hole lies inside an odd number of rings.
bool IsHole(const rgn_element_t& ring, const rings_t& rings) {
    const auto encloses = [&](const rgn_element_t& other) {
        return &other != &ring && !other.deleted && ring.IsInside(other);
    };
    return std::ranges::count_if(rings, encloses) % 2 != 0;
}

// The indexes of each outer ring and its holes, then of stray holes, then of the deleted rings.
std::vector<int> RingOrder(const rings_t& rings, const std::vector<bool>& is_hole) {
    std::vector<int> outers, holes, deleted, order;
    for (int i = 0; i < std::ssize(rings); ++i)
        (rings[i].deleted ? deleted : is_hole[i] ? holes : outers).push_back(i);
    if (outers.empty() || holes.empty()) {
        order.resize(rings.size());
        std::iota(order.begin(), order.end(), 0);
        return order;
    }
    for (const int outer : outers) {
        order.push_back(outer);
        const auto inside =
            std::ranges::stable_partition(holes, [&](int hole) { return !rings[hole].IsInside(rings[outer]); });
        order.insert(order.end(), inside.begin(), inside.end());
        holes.erase(inside.begin(), inside.end());
    }
    order.insert(order.end(), holes.begin(), holes.end());
    order.insert(order.end(), deleted.begin(), deleted.end());
    return order;
}

std::vector<int> Inverse(const std::vector<int>& permutation) {
    std::vector<int> inverse(permutation.size());
    for (int i = 0; i < std::ssize(permutation); ++i)
        inverse[permutation[i]] = i;
    return inverse;
}

// Moves each ring i to the place to[i], along the cycles of the permutation, and takes no memory.
void Permute(rings_t& rings, std::vector<int>& to) {
    for (int start = 0; start < std::ssize(to); ++start) {
        if (to[start] < 0)
            continue;
        rgn_element_t carried = std::move(rings[start]);
        for (int at = start; to[at] >= 0;) {
            const int next = to[at];
            to[at] = ~next;  // Done.
            std::swap(carried, rings[next]);
            at = next;
        }
    }
    for (int& place : to)
        place = ~place;
}

// Only the rings that were there at Execute take part: a copy made later, and undone, stays at the end.
class CRefreshHolesAction : public CObjectAction {
public:
    explicit CRefreshHolesAction(rgn_t& polygon) : CObjectAction("refresh holes", polygon) {}

    int GetBookmarkId() const override { return kNotCountedInGroup; }
    void RewindSelection(selection_t& selection) const override { Renumber(selection); }

private:
    bool Prepare() override {
        const rings_t& rings = object_.elements;
        std::vector<bool> is_hole;
        bool has_hole = false;
        for (const rgn_element_t& ring : rings) {
            is_hole.push_back(ring.deleted ? ring.hole : IsHole(ring, rings));
            if (is_hole.back() != ring.hole)
                flipped_.push_back(static_cast<int>(is_hole.size()) - 1);
            has_hole = has_hole || (is_hole.back() && !ring.deleted);
        }
        // Without a hole, as most polygons are, the rings keep their order.
        if (!has_hole)
            return true;
        if (std::vector<int> order = RingOrder(rings, is_hole); !std::ranges::is_sorted(order)) {
            next_index_ = Inverse(order);
            back_index_ = std::move(order);
        }
        return true;
    }

    bool ChangesObject() const override { return !flipped_.empty() || !next_index_.empty(); }

    // Takes no memory: a group that runs out of it must still be able to undo this step.
    void Exchange() override {
        rings_t& rings = object_.elements;
        for (int& index : flipped_) {
            rings[index].hole = !rings[index].hole;
            index = NextIndex(index);
        }
        Permute(rings, next_index_);
        Renumber(g_Selection);
        std::swap(next_index_, back_index_);
        RefreshObject(object_);
    }

    int NextIndex(int index) const {
        return index >= 0 && index < std::ssize(next_index_) ? next_index_[index] : index;
    }

    void Renumber(selection_t& selection) const {
        if (next_index_.empty())
            return;
        for (selection_item_t& item : selection) {
            if (item.object == &object_)
                item.index = NextIndex(item.index);
        }
    }

    // By present index: the rings whose hole flag the next exchange flips, and where it puts each ring.
    std::vector<int> flipped_;
    std::vector<int> next_index_;
    std::vector<int> back_index_;  // Its inverse, by which the exchange after that puts them back.
};

}  // namespace

bool RefreshHoles(rgn_t& polygon) {
    return PerformAction<CRefreshHolesAction>(polygon);
}
