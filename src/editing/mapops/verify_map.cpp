#include "editing/mapops/verify_map.h"

#include <map>

#include "core/message_boxes.h"
#include "editing/mapops/map_walk.h"
#include "geometry/box_index.h"
#include "geometry/predicates.h"
#include "resources/string_ids.h"
#include "shell/view/view_transform.h"

namespace {

struct segment_t {
    point_t from;
    point_t to;
    size_t ring;
    uint8_t level;

    rect_t Box() const { return BoundsOf(std::array{from, to}); }
};

std::vector<segment_t> SegmentsOf(const rgn_t& polygon) {
    std::vector<segment_t> segments;
    for (size_t ring = 0; ring < polygon.elements.size(); ++ring) {
        const rgn_element_t& element = polygon.elements[ring];
        const std::vector<point_t>& points = element.points;
        if (element.deleted || element.level >= g_Map.levels.size())
            continue;
        for (size_t i = 0; i < points.size(); ++i)
            segments.push_back({points[i], points[i + 1 < points.size() ? i + 1 : 0], ring, element.level});
    }
    return segments;
}

using index_pair_t = std::pair<size_t, size_t>;

// For each pair of rings that cross, their first pair of crossing segments.
std::map<index_pair_t, index_pair_t> FindCrossings(std::span<const segment_t> segments) {
    std::vector<box_index_t::item_t> boxes(segments.size());
    for (size_t i = 0; i < segments.size(); ++i)
        boxes[i] = {segments[i].Box(), i};
    const box_index_t index(std::move(boxes));

    std::map<index_pair_t, index_pair_t> crossings;
    for (size_t i = 0; i < segments.size(); ++i) {
        const segment_t& a = segments[i];
        index.ForEachMeeting(a.Box(), [&](size_t j) {
            const segment_t& b = segments[j];
            if (j <= i || a.level != b.level || !SegmentsCross(a.from, a.to, b.from, b.to))
                return;
            index_pair_t& first = crossings.try_emplace({a.ring, b.ring}, i, j).first->second;
            first = std::min(first, {i, j});
        });
    }
    return crossings;
}

}  // namespace

std::optional<point_t> LogCrossings() {
    const std::lock_guard lock(g_MapLock);
    const status_scope_t status(IDS_VERIFYING);
    std::optional<point_t> first;
    ForEachMapObject({kPolygon}, [&](const rgn_t& polygon) {
        if (g_CancelFlag)
            return;
        const std::vector<segment_t> segments = SegmentsOf(polygon);
        for (const auto& [rings, crossing] : FindCrossings(segments)) {
            const segment_t& a = segments[crossing.first];
            const segment_t& b = segments[crossing.second];
            LogWarning(
                "Polygon contour intersects self at level#%d: (%.6f, %.6f),(%.6f, %.6f) - (%.6f, %.6f),(%.6f, %.6f)",
                a.level, a.from.y, a.from.x, a.to.y, a.to.x, b.from.y, b.from.x, b.to.y, b.to.x);
            first = first.value_or(a.Box().Center());
        }
    });
    return first;
}

void VerifyMap() {
    ClearLog();
    if (g_Map.objects[kPolyline].empty() && g_Map.objects[kPolygon].empty())
        return;
    const std::optional<point_t> first = LogCrossings();
    if (g_CancelFlag)
        return ShowWarningBox("Operation cancelled.\n");
    if (!first)
        return ShowInfoBox("No invalid regions found.\n");
    CenterViewOn(*first);
    RedrawMap();
    ShowLogDialog();
}
