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

std::vector<entry_t> CollectEntries(rgn_kind_t kind) {
    std::vector<entry_t> entries;
    entries.reserve(g_Map.objects[kind].size());
    const auto add_object = [&](rgn_t& object) {
        const auto add = [&](point_t start, int index) {
            entries.push_back({start, static_cast<int>(entries.size()), index, &object});
        };
        for (int i = 0; i < std::ssize(object.elements) && kind != kPoint; ++i) {
            if (!object.elements[i].deleted && !object.elements[i].points.empty())
                add(object.elements[i].points.front(), i);
        }
        for (int i = 0; i < std::ssize(object.origins) && kind == kPoint; ++i) {
            if (!object.origins[i].deleted)
                add(object.origins[i].point, i);
        }
    };
    ForEachMapObject({kind}, add_object, progress_range_t().Step(kind, kKindCount));
    return entries;
}

// Leaves out most of the entries that start where no other one does, in linear time: only the rest needs sorting.
void DropLoneStarts(std::vector<entry_t>& entries) {
    constexpr size_t kBucketsPerEntry = 16;
    constexpr uint64_t kScramble = 0x9E3779B97F4A7C15;
    std::vector<bool> taken(entries.size() * kBucketsPerEntry);
    std::vector<bool> shared(taken.size());
    const auto bucket_of = [&](const entry_t& entry) {
        // Adding zero turns -0 into 0.
        const auto bits = std::bit_cast<uint64_t>(std::array{entry.start.x + 0.0f, entry.start.y + 0.0f});
        return static_cast<size_t>(bits * kScramble >> 32) % taken.size();
    };
    for (const entry_t& entry : entries) {
        const size_t bucket = bucket_of(entry);
        shared[bucket] = taken[bucket];
        taken[bucket] = true;
    }
    std::erase_if(entries, [&](const entry_t& entry) { return !shared[bucket_of(entry)]; });
}

// From west to east, and at one longitude in the order of the list.
void AppendDuplicates(rgn_kind_t kind, std::vector<duplicate_t>& duplicates) {
    std::vector<entry_t> entries = CollectEntries(kind);
    DropLoneStarts(entries);
    std::ranges::sort(entries, [](const entry_t& a, const entry_t& b) {
        const auto order = Compare(a, b);
        return order != 0 ? order < 0 : a.serial < b.serial;
    });
    const auto first_new = std::ssize(duplicates);
    for (size_t original = 0, i = 1; i < entries.size(); ++i) {
        if (Compare(entries[original], entries[i]) == 0)
            duplicates.push_back({entries[original], entries[i]});
        else
            original = i;
    }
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
