#include <atomic>

#include "core/map.h"

namespace {

std::atomic<uint64_t> g_NodeSerial = 0;

bool IsRoutable(const rgn_t& polyline) {
    return !polyline.IsDeleted() && !polyline.IsGpsItem();
}

// The next id above the highest. A file may use the very highest number; counting then starts anew, and the caller
// passes over the ids in use.
int32_t NextRoadId(int32_t& max_id) {
    return max_id = max_id == INT32_MAX ? 1 : max_id + 1;
}

bool IsRoad(const rgn_t& polyline) {
    return IsRoutable(polyline) && (polyline.ExtraOrDefault().road_id != kNoRoadId || polyline.HasRGNodes());
}

// The numbering finds the ids that repeat by sorting the holders, which it links through a field of their own: a save
// that numbers a map at the edge of its memory must not need memory that grows with the map.
struct node_numbering_t {
    using item_t = rg_node_t;
    using id_t = uint32_t;
    static bool IsMissing(id_t) { return false; }
    static rg_node_t*& Next(rg_node_t& node) { return node.link; }
    static id_t Id(const rg_node_t& node) { return node.id; }
    static bool& Renumbered(rg_node_t& node) { return node.renumbered; }
    static id_t NextId(id_t& max_id) { return ++max_id; }
};

struct road_numbering_t {
    using item_t = rgn_extra_t;
    using id_t = int32_t;
    static bool IsMissing(id_t id) { return id == kNoRoadId; }
    static rgn_extra_t*& Next(rgn_extra_t& extra) { return extra.next_numbered; }
    static id_t Id(const rgn_extra_t& extra) { return extra.road_id; }
    static bool& Renumbered(rgn_extra_t& extra) { return extra.renumbered; }
    static id_t NextId(id_t& max_id) { return NextRoadId(max_id); }
};

// The nodes in use, linked in list order.
rg_node_t* ChainOfUsedNodes(std::list<rg_node_t>& nodes) {
    rg_node_t* chain = nullptr;
    rg_node_t** end = &chain;
    for (rg_node_t& node : nodes) {
        if (node.ref_count != 0) {
            *end = &node;
            end = &node.link;
        }
    }
    *end = nullptr;
    return chain;
}

template <typename Numbering>
bool IsSorted(typename Numbering::item_t* chain) {
    for (auto* item = chain; item && Numbering::Next(*item); item = Numbering::Next(*item)) {
        if (Numbering::Id(*Numbering::Next(*item)) < Numbering::Id(*item))
            return false;
    }
    return true;
}

// A merge sort of the chain by id that keeps the order of equal ids, in passes of growing runs. The ids of a map that
// was read or saved mostly rise in list order already, and then one look is enough.
template <typename Numbering>
typename Numbering::item_t* SortChain(typename Numbering::item_t* chain) noexcept {
    using item_t = typename Numbering::item_t;
    if (IsSorted<Numbering>(chain))
        return chain;
    for (size_t run = 1;; run *= 2) {
        item_t* rest = chain;
        item_t* tail = nullptr;
        chain = nullptr;
        size_t merges = 0;
        while (rest) {
            ++merges;
            item_t* left = rest;
            item_t* right = rest;
            size_t left_size = 0;
            for (; left_size < run && right; ++left_size)
                right = Numbering::Next(*right);
            size_t right_size = run;
            while (left_size > 0 || (right_size > 0 && right)) {
                item_t* taken;
                if (left_size > 0 && (right_size == 0 || !right || Numbering::Id(*right) >= Numbering::Id(*left))) {
                    taken = left;
                    left = Numbering::Next(*left);
                    --left_size;
                } else {
                    taken = right;
                    right = Numbering::Next(*right);
                    --right_size;
                }
                (tail ? Numbering::Next(*tail) : chain) = taken;
                tail = taken;
            }
            rest = right;
        }
        if (tail)
            Numbering::Next(*tail) = nullptr;
        if (merges <= 1)
            return chain;
    }
}

// Sorts the chain, and marks each holder of a missing id or of one that an earlier holder has.
template <typename Numbering>
void SortAndFindRepeats(typename Numbering::item_t*& chain) noexcept {
    chain = SortChain<Numbering>(chain);
    for (auto *item = chain, *before = decltype(item){}; item; before = item, item = Numbering::Next(*item)) {
        Numbering::Renumbered(*item) =
            Numbering::IsMissing(Numbering::Id(*item)) || (before && Numbering::Id(*before) == Numbering::Id(*item));
    }
}

// Hands out the ids after the highest, passing over those that the holders kept. They rise, so one walk of the
// sorted chain tells them, but for a start anew after the highest number of all.
template <typename Numbering>
class fresh_ids_t {
public:
    using item_t = typename Numbering::item_t;
    using id_t = typename Numbering::id_t;

    explicit fresh_ids_t(item_t* sorted) : sorted_(sorted), kept_(sorted) {}

    id_t Next(id_t& max_id) {
        for (;;) {
            const id_t last = max_id;
            const id_t id = Numbering::NextId(max_id);
            if (id < last)
                kept_ = sorted_;
            while (kept_ && (Numbering::Renumbered(*kept_) || Numbering::Id(*kept_) < id))
                kept_ = Numbering::Next(*kept_);
            if (!kept_ || Numbering::Id(*kept_) != id)
                return id;
        }
    }

private:
    item_t* sorted_;
    item_t* kept_;
};

}  // namespace

bool restriction_t::IsValid() const {
    const auto live = [](const rgn_t* road) { return road && !road->IsDeleted(); };
    const bool via_live = via_road ? live(via_road) && via_end && via_end->ref_count != 0 : !via_end;
    return node && node->ref_count != 0 && live(road_from) && live(road_to) && via_live;
}

rg_node_t& map_t::AddRGNode(uint32_t id) {
    max_node_id = std::max(max_node_id, id);
    return rg_nodes.emplace_back(rg_node_t{.id = id, .serial = ++g_NodeSerial});
}

rg_node_t& map_t::Join(rg_node_draft_t& draft) noexcept {
    draft->id = ++max_node_id;
    draft->serial = ++g_NodeSerial;
    rg_nodes.splice(rg_nodes.end(), draft.item_);
    return rg_nodes.back();
}

restriction_t& map_t::AddRestriction(rg_node_t& node) {
    return restrictions.emplace(&node, restriction_t{.node = &node})->second;
}

void map_t::SetRoadId(rgn_t& road, int32_t id) {
    road.GetExtra().road_id = id;
    max_road_id = std::max(max_road_id, id);
}

void map_t::RefreshRGNodes(bool force) {
    if ((!force && !routing_dirty) || rg_nodes.empty())
        return;
    for (rg_node_t& node : rg_nodes) {
        node.ref_count = 0;
        node.restricted = false;
    }
    for (const rgn_t& polyline : objects[kPolyline]) {
        if (!IsRoutable(polyline))
            continue;
        for (const rgn_element_t& element : polyline.elements) {
            if (!element.deleted)
                element.AddRefNodes();
        }
    }
    for (const auto& [node, restriction] : restrictions) {
        if (restriction.IsValid()) {
            restriction.node->restricted = true;
            restriction.TurnNode()->restricted = true;
        }
    }
    routing_dirty = false;
}

void map_t::RenumberRGNodes() {
    rg_node_t* chain = ChainOfUsedNodes(rg_nodes);
    SortAndFindRepeats<node_numbering_t>(chain);
    fresh_ids_t<node_numbering_t> fresh(chain);
    for (rg_node_t& node : rg_nodes) {
        if (node.ref_count != 0 && node.renumbered)
            node.id = fresh.Next(max_node_id);
    }
}

void map_t::RenumberRoadIds() {
    // A road that is given an id keeps it in its extra record. Those are made first, and then nothing fails; when
    // memory runs out for them, those made so far go again, so that the map is as it was and the room is free.
    for (auto road = objects[kPolyline].begin(); road != objects[kPolyline].end(); ++road) {
        if (road->extra) {
            road->extra->renumbered = false;  // Not made here.
            continue;
        }
        if (!IsRoad(*road))
            continue;
        try {
            road->GetExtra().renumbered = true;
        } catch (const std::bad_alloc&) {
            for (auto made = objects[kPolyline].begin(); made != road; ++made) {
                if (made->extra && made->extra->renumbered)
                    made->extra.reset();
            }
            throw;
        }
    }
    rgn_extra_t* chain = nullptr;
    rgn_extra_t** end = &chain;
    for (rgn_t& polyline : objects[kPolyline]) {
        if (IsRoad(polyline)) {
            *end = polyline.extra.get();
            end = &polyline.extra->next_numbered;
        }
    }
    *end = nullptr;
    SortAndFindRepeats<road_numbering_t>(chain);
    fresh_ids_t<road_numbering_t> fresh(chain);
    // Only the roads' records, all in the chain, can be marked now: the others were unmarked above.
    for (rgn_t& polyline : objects[kPolyline]) {
        if (polyline.extra && polyline.extra->renumbered)
            polyline.extra->road_id = fresh.Next(max_road_id);
    }
}
