#include "editing/mapops/rgn_levels.h"

#include <map>

#include "core/types/type_set.h"
#include "editing/mapops/map_walk.h"
#include "editing/object_action.h"
#include "editing/restriction_keeper.h"
#include "editing/undo.h"
#include "geometry/box_index.h"
#include "resources/string_ids.h"

namespace {

// Where a live element or origin lies.
struct piece_t {
    rgn_t* object;
    uint8_t level;
    rect_t box;
};

void AppendPieces(rgn_t& object, std::vector<piece_t>& pieces) {
    for (const rgn_element_t& element : object.elements) {
        if (!element.deleted && !element.bbox.IsEmpty())
            pieces.push_back({&object, element.level, element.bbox});
    }
    for (const rgn_origin_t& origin : object.origins) {
        if (!origin.deleted)
            pieces.push_back({&object, origin.level, BoundsOf({&origin.point, 1})});
    }
}

// Leaves a deleted one behind.
void MovePiece(rgn_element_t& element, rgn_t& receiver) {
    receiver.elements.push_back(std::exchange(element, {.deleted = true}));
}

void MovePiece(rgn_origin_t& origin, rgn_t& receiver) {
    receiver.origins.push_back(origin);
    origin.deleted = true;
}

// Calls visit for the live elements, then for the live origins.
void ForEachLivePiece(rgn_t& object, const auto& visit) {
    const auto visit_live = [&](auto& pieces) {
        for (auto& piece : pieces) {
            if (!piece.deleted)
                visit(piece);
        }
    };
    visit_live(object.elements);
    visit_live(object.origins);
}

// The pieces that one object takes from another.
struct piece_count_t {
    size_t elements = 0;
    size_t origins = 0;

    void Add(const rgn_element_t&) { ++elements; }
    void Add(const rgn_origin_t&) { ++origins; }
    void MakeRoomIn(rgn_t& receiver) const {
        receiver.elements.reserve(receiver.elements.size() + elements);
        receiver.origins.reserve(receiver.origins.size() + origins);
    }
};

// One coordinate unit, in degrees.
float ToleranceOf(uint8_t level) {
    return static_cast<float>(g_Map.type_set->GetUnitSize(g_Map.levels, level) / kMetresPerDegree);
}

bool IsCoarserCopy(const piece_t& coarse, const piece_t& fine) {
    const rgn_t& giver = *coarse.object;
    const rgn_t& receiver = *fine.object;
    if (&giver == &receiver || coarse.level <= fine.level || giver.IsDeleted() ||
        giver.GetEffectiveType() != receiver.GetEffectiveType() || giver.label != receiver.label)
        return false;
    const float tolerance = ToleranceOf(coarse.level);
    return std::ranges::all_of(std::array{&rect_t::x0, &rect_t::y0, &rect_t::x1, &rect_t::y1},
                               [&](auto side) { return std::abs(fine.box.*side - coarse.box.*side) <= tolerance; });
}

// Joins the objects of one kind.
class level_joiner_t {
public:
    // `changed` is set before an object changes.
    level_joiner_t(rgn_kind_t kind, progress_range_t progress, bool& changed)
        : coarse_(CoarsePieces(kind, progress)), index_(IndexOfCorners(coarse_)), changed_(changed) {}

    void JoinInto(rgn_t& receiver) {
        own_.clear();
        AppendPieces(receiver, own_);
        const size_t own_origins = receiver.origins.size();
        for (const piece_t& piece : own_) {
            for (const size_t candidate : CandidatesFor(piece)) {
                rgn_t& giver = *coarse_[candidate].object;
                if (IsCoarserCopy(coarse_[candidate], piece) &&
                    !ShareLevel(giver.origins, std::span(receiver.origins).first(own_origins)))
                    Join(giver, receiver);
            }
        }
    }

private:
    static std::vector<piece_t> CoarsePieces(rgn_kind_t kind, progress_range_t progress) {
        std::vector<piece_t> pieces;
        ForEachMapObject(
            {kind}, [&](rgn_t& object) { AppendPieces(object, pieces); }, progress);
        std::erase_if(pieces, [](const piece_t& piece) { return piece.level == 0; });
        return pieces;
    }

    static rect_t CornerOf(const piece_t& piece) { return {piece.box.x0, piece.box.y0, piece.box.x0, piece.box.y0}; }

    static box_index_t IndexOfCorners(std::span<const piece_t> pieces) {
        std::vector<box_index_t::item_t> corners;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const float reach = 2 * ToleranceOf(pieces[i].level);  // With room for rounding.
            corners.push_back({CornerOf(pieces[i]).Inflated(reach, reach), i});
        }
        return box_index_t(std::move(corners));
    }

    // In list order.
    const std::vector<size_t>& CandidatesFor(const piece_t& piece) {
        candidates_.clear();
        index_.ForEachMeeting(CornerOf(piece), [&](size_t candidate) { candidates_.push_back(candidate); });
        std::ranges::sort(candidates_);
        return candidates_;
    }

    static bool ShareLevel(std::span<const rgn_origin_t> a, std::span<const rgn_origin_t> b) {
        return std::ranges::find_first_of(a, b, {}, &rgn_origin_t::level, &rgn_origin_t::level) != a.end();
    }

    // What takes memory comes first: running out of it leaves both as they were.
    void Join(rgn_t& giver, rgn_t& receiver) {
        restriction_keeper_t restrictions;
        restrictions.Note(giver);
        piece_count_t count;
        ForEachLivePiece(giver, [&](const auto& piece) { count.Add(piece); });
        count.MakeRoomIn(receiver);
        changed_ = true;
        ForEachLivePiece(giver, [&](auto& piece) { MovePiece(piece, receiver); });
        receiver.bbox.ExtendByRect(giver.bbox);
        receiver.SetFlag(kRgnModified);
        SetObjectDeleted(giver, true);
        restrictions.Repoint({&receiver});
    }

    const std::vector<piece_t> coarse_;
    const box_index_t index_;
    std::vector<piece_t> own_;
    std::vector<size_t> candidates_;
    bool& changed_;
};

class CJoinRgnLevelsAction : public CWholeMapAction {
public:
    std::string GetName() const override { return "join per-level elements"; }

    bool Execute() override {
        if (g_Map.levels.size() < 2)
            return true;
        bool& changed = TrackChanges();
        const status_scope_t status(IDS_JOINING);
        int step = 0;
        const auto next_step = [&] { return progress_range_t().Step(step++, 2 * kKindCount); };
        for (const rgn_kind_t kind : {kPolyline, kPolygon, kPoint}) {
            level_joiner_t joiner(kind, next_step(), changed);
            ForEachMapObject(
                {kind}, [&](rgn_t& object) { joiner.JoinInto(object); }, next_step());
            if (g_CancelFlag)
                return false;
        }
        SortRgnListByArea(g_Map.objects[kPolygon]);
        return true;
    }
};

// All that takes memory is done before a piece moves: running out of it leaves the object as it was. The new objects
// are made aside, and join the map only once they are whole. `changed` is set before the object changes.
void SplitByLevels(rgn_t& object, bool& changed) {
    std::optional<uint8_t> own_level;
    std::map<uint8_t, piece_count_t> counts;
    ForEachLivePiece(object, [&](const auto& piece) {
        own_level = own_level.value_or(piece.level);
        if (piece.level != own_level)
            counts[piece.level].Add(piece);
    });
    if (counts.empty())
        return;

    restriction_keeper_t restrictions;
    restrictions.Note(object);
    std::map<uint8_t, rgn_draft_t> others;
    for (const auto& [level, count] : counts) {
        rgn_draft_t& other = others.emplace(level, DraftObjectLike(object, object.kind)).first->second;
        other->flags = object.flags | kRgnModified;
        other->end_level = 0;
        count.MakeRoomIn(*other);
    }
    std::vector<rgn_t*> parts = {&object};
    parts.reserve(1 + others.size());
    changed = true;
    ForEachLivePiece(object, [&](auto& piece) {
        if (piece.level != own_level)
            MovePiece(piece, *others.at(piece.level));
    });
    for (auto& [level, other] : others)
        parts.push_back(&g_Map.Join(other));
    restrictions.Repoint(parts);
    for (rgn_t* part : parts)
        part->Refresh(g_Map, false);
}

class CSplitRgnLevelsAction : public CWholeMapAction {
public:
    std::string GetName() const override { return "split objects by levels"; }

    bool Execute() override {
        if (g_Map.levels.size() < 2)
            return true;
        bool& changed = TrackChanges();
        const status_scope_t status(IDS_SPLITTING);
        ForEachMapObject({kPoint, kPolyline, kPolygon}, [&](rgn_t& object) { SplitByLevels(object, changed); });
        SortRgnListByArea(g_Map.objects[kPolygon]);
        return true;
    }
};

}  // namespace

void JoinRgnLevels() {
    PerformAction<CJoinRgnLevelsAction>();
    RedrawMap();
}

void SplitRgnLevels() {
    PerformAction<CSplitRgnLevelsAction>();
    RedrawMap();
}
