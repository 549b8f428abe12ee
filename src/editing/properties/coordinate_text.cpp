#include "editing/properties/coordinate_text.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/format.h"
#include "core/text_scan.h"
#include "core/types/type_set.h"
#include "core/units.h"
#include "editing/element_actions.h"
#include "editing/point_actions.h"

namespace {

// What is read back from the text that shows the point.
point_t AsShown(point_t point) {
    return {ParseCoordinate(FormatLongitude(point.x)).value_or(point.x),
            ParseCoordinate(FormatLatitude(point.y)).value_or(point.y)};
}

// `edited`, but for the coordinates that were typed as they had been shown.
point_t KeepUnedited(point_t old, point_t typed, point_t edited) {
    const point_t shown = AsShown(old);
    return {typed.x == shown.x ? old.x : edited.x, typed.y == shown.y ? old.y : edited.y};
}

// For each typed position, the shown one that it still is. Equal positions, as at the ends of a closed line, are told
// apart by their places.
std::vector<std::optional<size_t>> MatchPositions(std::span<const point_t> shown, std::span<const point_t> typed) {
    std::vector<std::optional<size_t>> matches(typed.size());
    size_t first = 0;
    size_t shown_end = shown.size();
    size_t typed_end = typed.size();
    for (; first < std::min(shown_end, typed_end) && shown[first] == typed[first]; ++first)
        matches[first] = first;
    while (first < std::min(shown_end, typed_end) && shown[shown_end - 1] == typed[typed_end - 1])
        matches[--typed_end] = --shown_end;

    std::map<std::pair<float, float>, std::set<size_t>> unmatched;
    for (size_t i = first; i < shown_end; ++i)
        unmatched[{shown[i].x, shown[i].y}].insert(i);
    for (size_t i = first, next = first; i < typed_end; ++i) {
        std::set<size_t>& equal = unmatched[{typed[i].x, typed[i].y}];
        if (equal.empty())
            continue;
        const auto ahead = equal.lower_bound(next);
        matches[i] = equal.extract(ahead != equal.end() ? ahead : equal.begin()).value();
        next = *matches[i] + 1;
    }
    return matches;
}

}  // namespace

std::string FormatCoordinateList(std::span<const point_t> points) {
    std::string text;
    for (const point_t point : points)
        text += FormatPosition(point) + "\r\n";
    return text;
}

std::optional<std::vector<point_t>> ParseCoordinatePairs(std::string_view text, std::string* error) {
    const auto next_coordinate = [&] {
        SkipBlanks(text);
        return ParseCoordinate(text);
    };
    const std::string_view whole = text;
    std::vector<point_t> points;
    for (text = TrimRight(text); !text.empty();) {
        SkipBlanks(text);
        const std::string_view before = whole.substr(0, text.data() - whole.data());
        const std::optional<float> latitude = next_coordinate();
        const std::optional<float> longitude = next_coordinate();
        if (!latitude || !longitude) {
            if (error)
                *error = "Incorrect data.";
            return std::nullopt;
        }
        // A latitude of 95 or a number too large for a float would otherwise be stored as it parsed.
        if (!IsOnEarth({*longitude, *latitude})) {
            if (error)
                *error = Format("Incorrect data. The position in line %d is not on the earth.",
                                static_cast<int>(std::ranges::count(before, '\n')) + 1);
            return std::nullopt;
        }
        points.push_back({*longitude, *latitude});
    }
    return points;
}

bool SetTypedElementPoints(rgn_t& object, int element, std::span<const point_t> typed) {
    const std::lock_guard lock(g_MapLock);
    const rgn_element_t& old = object.elements[element];
    std::vector<point_t> shown(old.points.size());
    std::ranges::transform(old.points, shown.begin(), AsShown);
    const std::vector<std::optional<size_t>> matches = MatchPositions(shown, typed);

    std::vector<point_t> points(typed.begin(), typed.end());
    rg_node_refs_t nodes(old.node_refs.empty() ? 0 : points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        if (!matches[i]) {
            g_Map.type_set->RoundPoint(g_Map.levels, old.level, points[i]);
            continue;
        }
        points[i] = old.points[*matches[i]];
        if (!nodes.empty())
            nodes[i] = old.NodeAt(*matches[i]);
    }
    return SetExactElementPoints(object, element, std::move(points), std::move(nodes));
}

bool MoveOriginToTyped(rgn_t& object, int index, point_t typed) {
    const point_t old = object.origins[index].point;
    const point_t point = KeepUnedited(old, typed, typed);
    if (point != old)
        MoveObject(object, index, {point.x - old.x, point.y - old.y});
    return point != old;
}

bool MoveVertexToTyped(rgn_t& object, int element, int index, point_t typed) {
    const std::lock_guard lock(g_MapLock);
    const point_t old = object.elements[element].points[index];
    point_t rounded = typed;
    g_Map.type_set->RoundPoint(g_Map.levels, object.elements[element].level, rounded);
    const point_t point = KeepUnedited(old, typed, rounded);
    if (point != old)
        MovePointWithoutRedraw(object, element, index, point);
    return point != old;
}
