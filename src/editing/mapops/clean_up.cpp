#include "editing/mapops/clean_up.h"

#include <array>
#include <bit>
#include <ranges>

#include "core/message_boxes.h"
#include "core/out_of_memory.h"
#include "editing/attribute_actions.h"
#include "editing/element_actions.h"
#include "editing/history_walk.h"
#include "editing/mapops/map_walk.h"
#include "editing/object_action.h"
#include "editing/restriction_keeper.h"
#include "resources/string_ids.h"

namespace {

// An element, or the origin of a point.
struct entry_t {
    point_t start;
    int serial;  // In the order of the list.
    int index;
    rgn_t* object;
};

struct duplicate_t {
    entry_t original;
    entry_t copy;
};

std::partial_ordering CompareGeometry(const rgn_element_t& a, const rgn_element_t& b) {
    if (const auto order = std::tie(a.level, a.hole) <=> std::tie(b.level, b.hole); order != 0)
        return order;
    return std::lexicographical_compare_three_way(
        a.points.begin(), a.points.end(), b.points.begin(), b.points.end(),
        [](point_t p, point_t q) { return std::tie(p.x, p.y) <=> std::tie(q.x, q.y); });
}

std::partial_ordering CompareGeometry(const rgn_origin_t& a, const rgn_origin_t& b) {
    return std::tie(a.level, a.point.x, a.point.y) <=> std::tie(b.level, b.point.x, b.point.y);
}

// Duplicates are equivalent. Most entries differ in their start, which spares the look at their objects.
std::partial_ordering Compare(const entry_t& a, const entry_t& b) {
    if (const auto order = std::tie(a.start.x, a.start.y) <=> std::tie(b.start.x, b.start.y); order != 0)
        return order;
    const auto name = [](const entry_t& entry) {
        return std::pair(entry.object->type_code, entry.object->label.View());
    };
    if (const auto order = name(a) <=> name(b); order != 0)
        return order;
    return a.object->kind == kPoint ? CompareGeometry(a.object->origins[a.index], b.object->origins[b.index])
                                    : CompareGeometry(a.object->elements[a.index], b.object->elements[b.index]);
}

template <typename Piece>
bool HaveSameLiveGeometry(const counted_array<Piece>& a, const counted_array<Piece>& b) {
    const auto live = std::views::filter([](const Piece& piece) { return !piece.deleted; });
    return std::ranges::equal(a | live, b | live,
                              [](const Piece& p, const Piece& q) { return CompareGeometry(p, q) == 0; });
}

constexpr uint64_t kScramble = 0x9E3779B97F4A7C15;
constexpr size_t kCacheLine = 64;

uint64_t Mix(uint64_t hash, uint64_t value) {
    return std::rotl((hash ^ value) * kScramble, 29);
}

// The same for equal coordinates: adding zero turns -0 into 0.
uint64_t HashOf(point_t point) {
    return Mix(0, std::bit_cast<uint64_t>(std::array{point.x + 0.0f, point.y + 0.0f}));
}

// Of all that Compare looks at.
uint64_t DigestOf(const entry_t& entry) {
    const rgn_t& object = *entry.object;
    const uint64_t name = Mix(Mix(HashOf(entry.start), object.type_code), std::hash<std::string_view>()(object.label));
    if (object.kind == kPoint) {
        const rgn_origin_t& origin = object.origins[entry.index];
        return Mix(Mix(name, origin.level), HashOf(origin.point));
    }
    const rgn_element_t& element = object.elements[entry.index];
    uint64_t digest = Mix(name, element.level << 1 | element.hole);
    for (const point_t point : element.points)
        digest = Mix(digest, HashOf(point));
    return digest;
}

// Entries by their serials, found by a hash and a test.
class entry_table_t {
public:
    explicit entry_table_t(size_t expected = 0) : slots_(std::bit_ceil(2 * expected + 1)) {}

    // The first entry under the hash that passes the test; or, when there is none, -1, and the entry is added.
    template <typename Test>
    int FindOrAdd(uint64_t hash, int serial, Test matches) {
        if (2 * (count_ + 1) > slots_.size())
            Grow();
        const uint32_t key = KeyOf(hash);
        for (size_t i = IndexOf(key);; i = Next(i)) {
            if (slots_[i].serial == kEmpty) {
                slots_[i] = {key, serial};
                ++count_;
                return -1;
            }
            if (slots_[i].key == key && matches(slots_[i].serial))
                return slots_[i].serial;
        }
    }

    // Asks for the slot of the hash ahead of FindOrAdd, which would otherwise wait for it.
    void Prefetch(uint64_t hash) const { __builtin_prefetch(&slots_[IndexOf(KeyOf(hash))]); }

private:
    static constexpr int kEmpty = -1;

    struct slot_t {
        uint32_t key = 0;
        int serial = kEmpty;
    };

    static uint32_t KeyOf(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }
    size_t IndexOf(uint32_t key) const { return key & (slots_.size() - 1); }
    size_t Next(size_t i) const { return (i + 1) & (slots_.size() - 1); }

    void Grow() {
        const std::vector<slot_t> old =
            std::exchange(slots_, std::vector<slot_t>(std::max<size_t>(64, 2 * slots_.size())));
        for (const slot_t& slot : old) {
            if (slot.serial == kEmpty)
                continue;
            size_t i = IndexOf(slot.key);
            while (slots_[i].serial != kEmpty)
                i = Next(i);
            slots_[i] = slot;
        }
    }

    std::vector<slot_t> slots_;
    size_t count_ = 0;
};

// Pairs each entry with the first earlier one that it equals, as it comes. Entries come in the order of the list, and
// most have a start of their own: the others are looked at, and compared, while their objects are fresh in the cache.
// The table of starts is far larger than the cache for a large map, so each entry waits a few turns after its slot has
// been asked for: the slots of several entries are then on their way at once.
class duplicate_finder_t {
public:
    duplicate_finder_t(size_t expected, std::vector<duplicate_t>& duplicates)
        : duplicates_(duplicates), starts_(expected) {
        entries_.reserve(expected);
        shared_.reserve(expected);
    }
    duplicate_finder_t(const duplicate_finder_t&) = delete;

    int Count() const { return static_cast<int>(entries_.size()); }

    void Add(const entry_t& entry) {
        entries_.push_back(entry);
        shared_.push_back(false);
        starts_.Prefetch(HashOf(entry.start));
        if (entries_.size() - next_ > kLookAhead)
            Look(entries_[next_++]);
    }

    // After the last Add.
    void Finish() {
        while (next_ < entries_.size())
            Look(entries_[next_++]);
    }

private:
    static constexpr size_t kLookAhead = 16;

    void Look(const entry_t& entry) {
        const int first = starts_.FindOrAdd(HashOf(entry.start), entry.serial, [&](int serial) {
            const point_t start = entries_[serial].start;
            return start.x == entry.start.x && start.y == entry.start.y;
        });
        if (first < 0)
            return;
        if (!shared_[first]) {
            shared_[first] = true;
            AddShared(entries_[first]);
        }
        AddShared(entry);
    }

    void AddShared(const entry_t& entry) {
        const int original = originals_.FindOrAdd(DigestOf(entry), entry.serial,
                                                  [&](int serial) { return Compare(entries_[serial], entry) == 0; });
        if (original >= 0)
            duplicates_.push_back({entries_[original], entry});
    }

    std::vector<duplicate_t>& duplicates_;
    std::vector<entry_t> entries_;
    size_t next_ = 0;  // The first entry not yet looked at.
    // Whether another entry has been seen with the same start.
    std::vector<bool> shared_;
    // The first entry of each start.
    entry_table_t starts_;
    // Of the entries that share their start, the first of each set of equal ones.
    entry_table_t originals_;
};

// The search through the objects of one kind, an object at a time in the order of the list.
class kind_search_t {
public:
    explicit kind_search_t(rgn_kind_t kind)
        : kind_(kind),
          next_(g_Map.objects[kind].begin()),
          left_(g_Map.objects[kind].size()),
          finder_(left_, duplicates_) {}
    kind_search_t(const kind_search_t&) = delete;

    bool IsDone() const { return left_ == 0; }

    void Step() {
        rgn_t& object = *next_++;
        --left_;
        if (!IsLiveMapObject(object))
            return;
        for (int i = 0; i < std::ssize(object.elements) && kind_ != kPoint; ++i) {
            if (!object.elements[i].deleted && !object.elements[i].points.empty())
                Add(object, object.elements[i].points.front(), i);
        }
        for (int i = 0; i < std::ssize(object.origins) && kind_ == kPoint; ++i) {
            if (!object.origins[i].deleted)
                Add(object, object.origins[i].point, i);
        }
    }

    // From west to east, and at one longitude in the order of the list.
    std::vector<duplicate_t> Finish() {
        finder_.Finish();
        std::ranges::sort(duplicates_, {}, [](const duplicate_t& duplicate) {
            return std::tuple(duplicate.original.start.x, duplicate.original.serial, duplicate.copy.serial);
        });
        return std::move(duplicates_);
    }

private:
    void Add(rgn_t& object, point_t start, int index) { finder_.Add({start, finder_.Count(), index, &object}); }

    const rgn_kind_t kind_;
    rgn_list_t::iterator next_;
    size_t left_;
    std::vector<duplicate_t> duplicates_;
    duplicate_finder_t finder_;
};

// Points, then polylines, then polygons. Following a list is nearly all waiting for memory, so the three lists are
// walked in turns, and their waits overlap.
std::vector<duplicate_t> FindDuplicates() {
    kind_search_t searches[] = {kind_search_t(kPoint), kind_search_t(kPolyline), kind_search_t(kPolygon)};
    const size_t total =
        g_Map.objects[kPoint].size() + g_Map.objects[kPolyline].size() + g_Map.objects[kPolygon].size();
    const progress_range_t progress;
    for (size_t done = 0; !std::ranges::all_of(searches, &kind_search_t::IsDone);) {
        for (kind_search_t& search : searches) {
            if (!search.IsDone()) {
                search.Step();
                progress.Tick(++done, total);
            }
        }
    }
    std::vector<duplicate_t> duplicates;
    for (kind_search_t& search : searches)
        std::ranges::move(search.Finish(), std::back_inserter(duplicates));
    return duplicates;
}

void PrefetchBytes(const void* start, size_t size) {
    for (size_t offset = 0; offset < size; offset += kCacheLine)
        __builtin_prefetch(static_cast<const char*>(start) + offset);
}

// The duplicates come from west to east, and their objects from anywhere in memory, which for a large map is mostly
// beyond the cache. Deleting a piece refreshes the whole object: each object, and then its pieces, are asked for a few
// turns before they are needed.
void PrefetchAhead(std::span<const duplicate_t> duplicates, size_t next) {
    constexpr size_t kObjectsAhead = 16;
    constexpr size_t kPiecesAhead = 8;
    if (next + kObjectsAhead < duplicates.size())
        PrefetchBytes(duplicates[next + kObjectsAhead].copy.object, sizeof(rgn_t));
    if (next + kPiecesAhead < duplicates.size()) {
        const rgn_t& object = *duplicates[next + kPiecesAhead].copy.object;
        PrefetchBytes(object.elements.data(), object.elements.size() * sizeof(rgn_element_t));
        for (const rgn_element_t& element : object.elements)
            PrefetchBytes(element.points.data(), element.points.size() * sizeof(point_t));
    }
}

// Follows the deletion of a copy: its turn restrictions, noted before, go to what stays of it or to the road it copies.
class CHandOverRestrictionsAction : public CExchangeAction {
public:
    // Adds the number of restrictions that no road took to `unheld`.
    CHandOverRestrictionsAction(std::unique_ptr<restriction_keeper_t> restrictions, rgn_t& copy, rgn_t& original,
                                int& unheld)
        : restrictions_(std::move(restrictions)), roads_{&copy, &original}, unheld_(&unheld) {}

    std::string GetName() const override { return "hand over turn restrictions"; }

    bool Execute() override {
        if (!unheld_) {
            restrictions_->Exchange();
            return true;
        }
        restrictions_->Repoint(roads_);
        *std::exchange(unheld_, nullptr) += restrictions_->CountUnheld();
        return true;
    }

private:
    std::unique_ptr<restriction_keeper_t> restrictions_;
    std::array<rgn_t*, 2> roads_;
    int* unheld_;  // Null once it has been told.
};

// Deletes the copy, and hands its restrictions over.
template <typename Delete>
void DeleteCopy(rgn_t& copy, rgn_t& original, int& unheld, Delete remove) {
    if (g_Map.restrictions.empty() || !copy.HasRGNodes())
        return remove();
    auto restrictions = std::make_unique<restriction_keeper_t>();
    restrictions->Note(copy);
    remove();
    if (!restrictions->IsEmpty())
        PerformAction<CHandOverRestrictionsAction>(std::move(restrictions), copy, original, unheld);
}

removed_duplicates_t DeleteDuplicates(std::span<const duplicate_t> duplicates) {
    const element_group_t group("remove duplicates");
    ExpectPolygonsRefreshed(std::ranges::count(
        duplicates, kPolygon, [](const duplicate_t& duplicate) { return duplicate.copy.object->kind; }));
    removed_duplicates_t removed;
    for (size_t i = 0; i < duplicates.size(); ++i) {
        PrefetchAhead(duplicates, i);
        const auto& [original, copy] = duplicates[i];
        rgn_t& keeper = *original.object;
        rgn_t& object = *copy.object;
        if (object.IsDeleted())
            continue;
        if (&object != &keeper && HaveSameLiveGeometry(keeper.elements, object.elements) &&
            HaveSameLiveGeometry(keeper.origins, object.origins)) {
            DeleteCopy(object, keeper, removed.restrictions, [&] { DeleteObject(object); });
            ++removed.objects;
        } else {
            DeleteCopy(object, keeper, removed.restrictions, [&] { DeleteElement(object, copy.index); });
            ++removed.elements;
        }
    }
    return removed;
}

class CRemoveRGNodesAction : public CWholeMapAction {
public:
    std::string GetName() const override { return "remove routing nodes"; }

    bool Execute() override {
        const status_scope_t status(IDS_REMOVING);
        ForEachMapObject({kPolyline}, [](rgn_t& polyline) {
            for (rgn_element_t& element : polyline.elements) {
                if (!element.node_refs.empty())
                    polyline.SetFlag(kRgnModified);
                element.node_refs.clear();
            }
        });
        g_Map.RefreshRGNodes(true);
        return true;
    }
};

}  // namespace

// The room that the search is given, as a failure names it: for each kind its entries, the table of their starts and
// the duplicates, as many as the objects at most; a single block of these tells the user nothing.
uint64_t DuplicateSearchRoom() {
    constexpr uint64_t kSlotSize = 2 * sizeof(int32_t);
    uint64_t room = 0;
    for (const rgn_list_t& list : g_Map.objects) {
        const uint64_t objects = list.size();
        room += objects * (sizeof(entry_t) + sizeof(duplicate_t)) + objects / 8 +
                std::bit_ceil(2 * objects + 1) * kSlotSize;
    }
    return room;
}

removed_duplicates_t FindAndDeleteDuplicates() {
    const std::lock_guard lock(g_MapLock);
    const memory_need_t need(DuplicateSearchRoom());
    const status_scope_t status(IDS_REMOVING);
    const std::vector<duplicate_t> duplicates = FindDuplicates();
    // Even an empty group would cost the Redo list.
    return duplicates.empty() ? removed_duplicates_t() : DeleteDuplicates(duplicates);
}

void RemoveDuplicateObjects() {
    if (g_Map.CountCreated() == 0)
        return;
    const own_restriction_report_t own_report;
    const removed_duplicates_t removed = FindAndDeleteDuplicates();
    ShowDoneWork(
        [&] {
            RedrawMap();
            if (removed.restrictions == 0)
                ShowWarningBox("The number of deleted\n  objects = %d\n  elements = %d.", removed.objects,
                               removed.elements);
            else
                ShowWarningBox("The number of deleted\n  objects = %d\n  elements = %d\n  turn restrictions = %d.",
                               removed.objects, removed.elements, removed.restrictions);
        },
        "The duplicates stay removed.");
}

void RemoveRGNodes() {
    PerformAction<CRemoveRGNodesAction>();
    RedrawMap();
}
