#include "editing/mapops/clean_up.h"

#include <array>
#include <bit>
#include <ranges>

#include "core/message_boxes.h"
#include "editing/attribute_actions.h"
#include "editing/element_actions.h"
#include "editing/mapops/map_walk.h"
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
        const auto key = static_cast<uint32_t>(hash >> 32);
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

private:
    static constexpr int kEmpty = -1;

    struct slot_t {
        uint32_t key = 0;
        int serial = kEmpty;
    };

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
class duplicate_finder_t {
public:
    explicit duplicate_finder_t(size_t expected) : starts_(expected) {
        entries_.reserve(expected);
        shared_.reserve(expected);
    }

    int Count() const { return static_cast<int>(entries_.size()); }

    void Add(const entry_t& entry, std::vector<duplicate_t>& duplicates) {
        entries_.push_back(entry);
        shared_.push_back(false);
        const int first = starts_.FindOrAdd(HashOf(entry.start), entry.serial, [&](int serial) {
            const point_t start = entries_[serial].start;
            return start.x == entry.start.x && start.y == entry.start.y;
        });
        if (first < 0)
            return;
        if (!shared_[first]) {
            shared_[first] = true;
            AddShared(entries_[first], duplicates);
        }
        AddShared(entry, duplicates);
    }

private:
    void AddShared(const entry_t& entry, std::vector<duplicate_t>& duplicates) {
        const int original = originals_.FindOrAdd(DigestOf(entry), entry.serial,
                                                  [&](int serial) { return Compare(entries_[serial], entry) == 0; });
        if (original >= 0)
            duplicates.push_back({entries_[original], entry});
    }

    std::vector<entry_t> entries_;
    // Whether another entry has been seen with the same start.
    std::vector<bool> shared_;
    // The first entry of each start.
    entry_table_t starts_;
    // Of the entries that share their start, the first of each set of equal ones.
    entry_table_t originals_;
};

// From west to east, and at one longitude in the order of the list.
void AppendDuplicates(rgn_kind_t kind, std::vector<duplicate_t>& duplicates) {
    const auto first_new = std::ssize(duplicates);
    duplicate_finder_t finder(g_Map.objects[kind].size());
    const auto add = [&](rgn_t& object, point_t start, int index) {
        finder.Add({start, finder.Count(), index, &object}, duplicates);
    };
    const auto add_object = [&](rgn_t& object) {
        for (int i = 0; i < std::ssize(object.elements) && kind != kPoint; ++i) {
            if (!object.elements[i].deleted && !object.elements[i].points.empty())
                add(object, object.elements[i].points.front(), i);
        }
        for (int i = 0; i < std::ssize(object.origins) && kind == kPoint; ++i) {
            if (!object.origins[i].deleted)
                add(object, object.origins[i].point, i);
        }
    };
    ForEachMapObject({kind}, add_object, progress_range_t().Step(kind, kKindCount));
    std::ranges::sort(duplicates.begin() + first_new, duplicates.end(), {}, [](const duplicate_t& duplicate) {
        return std::tuple(duplicate.original.start.x, duplicate.original.serial, duplicate.copy.serial);
    });
}

removed_duplicates_t DeleteDuplicates(std::span<const duplicate_t> duplicates) {
    const element_group_t group("remove duplicates");
    removed_duplicates_t removed;
    for (const auto& [original, copy] : duplicates) {
        const rgn_t& keeper = *original.object;
        rgn_t& object = *copy.object;
        if (object.IsDeleted())
            continue;
        if (&object != &keeper && HaveSameLiveGeometry(keeper.elements, object.elements) &&
            HaveSameLiveGeometry(keeper.origins, object.origins)) {
            DeleteObject(object);
            ++removed.objects;
        } else {
            DeleteElement(object, copy.index);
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

removed_duplicates_t FindAndDeleteDuplicates() {
    const std::lock_guard lock(g_MapLock);
    const status_scope_t status(IDS_REMOVING);
    std::vector<duplicate_t> duplicates;
    for (const rgn_kind_t kind : {kPoint, kPolyline, kPolygon})
        AppendDuplicates(kind, duplicates);
    // Even an empty group would cost the Redo list.
    return duplicates.empty() ? removed_duplicates_t() : DeleteDuplicates(duplicates);
}

void RemoveDuplicateObjects() {
    if (g_Map.CountCreated() == 0)
        return;
    const removed_duplicates_t removed = FindAndDeleteDuplicates();
    RedrawMap();
    ShowWarningBox("The number of deleted\n  objects = %d\n  elements = %d.", removed.objects, removed.elements);
}

void RemoveRGNodes() {
    PerformAction<CRemoveRGNodesAction>();
    RedrawMap();
}
