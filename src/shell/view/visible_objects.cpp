#include "shell/view/visible_objects.h"

namespace {

// Works through a list from both of its ends.
class list_walk_t {
public:
    explicit list_walk_t(const rgn_list_t& list) : front_(list.begin()), back_(list.rbegin()), left_(list.size()) {}

    bool IsDone() const { return left_ == 0; }

    void Step(const rect_t& rect) {
        if (left_ > 0)
            Take(front_, rect, head_);
        if (left_ > 0)
            Take(back_, rect, tail_);
    }

    object_refs_t Finish() {
        head_.insert(head_.end(), tail_.rbegin(), tail_.rend());
        return std::move(head_);
    }

private:
    template <typename Iterator>
    void Take(Iterator& position, const rect_t& rect, object_refs_t& found) {
        const rgn_t& object = *position++;
        if (--left_ > 0)
            __builtin_prefetch(&position->bbox);
        if (object.bbox.Intersects(rect))
            found.push_back(&object);
    }

    rgn_list_t::const_iterator front_;
    rgn_list_t::const_reverse_iterator back_;
    size_t left_;
    object_refs_t head_;
    object_refs_t tail_;
};

}  // namespace

// Following a list is nearly all waiting for memory, so six walks that take turns need hardly longer than one.
std::array<object_refs_t, kKindCount> FindObjectsInRect(const map_t& map, const rect_t& rect) {
    list_walk_t walks[] = {list_walk_t(map.objects[kPoint]), list_walk_t(map.objects[kPolyline]),
                           list_walk_t(map.objects[kPolygon])};
    while (!std::ranges::all_of(walks, &list_walk_t::IsDone)) {
        for (list_walk_t& walk : walks)
            walk.Step(rect);
    }
    return {walks[kPoint].Finish(), walks[kPolyline].Finish(), walks[kPolygon].Finish()};
}
