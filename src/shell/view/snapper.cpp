#include "shell/view/snapper.h"

#include "core/options.h"
#include "core/types/type_set.h"
#include "shell/view/detail_levels.h"
#include "shell/view/hit_test.h"
#include "shell/view/snap_options.h"

namespace {

// A place that slides along a line must be this many times nearer to win over a fixed one.
constexpr double kSlidingHandicap = 3;

void CollectFromMap(snap_collector_t& collector, pixel_t mouse, const rgn_t* excluded) {
    const auto distance = static_cast<float>(g_SnapDistance);
    for (const selection_item_t& hit : HitTestViewAll(mouse.x, mouse.y, excluded, hit_mode_t::kOutlines, distance)) {
        if (hit.object->kind == kPoint)
            collector.AddVertex(hit.hit_point);
        else
            collector.CollectSnapCandidates(hit.object->elements[hit.index].points, hit.object->kind == kPolygon);
    }
}

double WeightedSquaredDistance(const snap_candidate_t& candidate, pixel_t mouse) {
    const pixel_t pixel = MapToView(candidate.point);
    const double weight = candidate.kind & soNear ? kSlidingHandicap : 1;
    const double dx = weight * (pixel.x - mouse.x);
    const double dy = weight * (pixel.y - mouse.y);
    return dx * dx + dy * dy;
}

// The first of the nearest candidates whose kind is wanted; null when there is none.
template <typename IsWanted>
const snap_candidate_t* FindNearest(std::span<const snap_candidate_t> candidates, pixel_t mouse, IsWanted is_wanted) {
    const snap_candidate_t* nearest = nullptr;
    for (const snap_candidate_t& candidate : candidates) {
        if (is_wanted(candidate.kind) &&
            (!nearest || WeightedSquaredDistance(candidate, mouse) < WeightedSquaredDistance(*nearest, mouse)))
            nearest = &candidate;
    }
    return nearest;
}

bool IsInHoverBox(point_t point, pixel_t mouse) {
    const pixel_t pixel = MapToView(point);
    return std::abs(pixel.x - mouse.x) < g_SnapBoxSize && std::abs(pixel.y - mouse.y) < g_SnapBoxSize;
}

void AddNeighbour(snap_marker_t& marker, point_t point) {
    const auto order = [](point_t p) { return std::pair(p.x, p.y); };
    const auto place = std::ranges::lower_bound(marker.neighbours, order(point), {}, order);
    if (place == marker.neighbours.end() || *place != point)
        marker.neighbours.insert(place, point);
}

void AddNeighbourVertices(snap_marker_t& marker, std::span<const point_t> points, bool closed) {
    const ptrdiff_t count = std::ssize(points);
    const ptrdiff_t start = std::ranges::find(points, marker.point) - points.begin();
    if (start == count)
        return;
    for (const int direction : {-1, 1}) {
        for (ptrdiff_t step = 1; step < count; ++step) {
            const ptrdiff_t index = start + direction * step;
            if (!closed && (index < 0 || index >= count))
                break;
            if (const point_t point = points[(index + count) % count]; point != marker.point) {
                AddNeighbour(marker, point);
                break;
            }
        }
    }
}

// One walk of the map serves all markers.
void AddMapNeighbourVertices(std::span<snap_marker_t> markers) {
    rect_t bounds;
    for (const snap_marker_t& marker : markers)
        bounds.ExtendByPoint(marker.point);
    const shown_levels_t shown;
    g_Map.ForEachLiveObject([&](const rgn_t& object) {
        if (object.IsGpsItem() || !object.bbox.Intersects(bounds))
            return;
        for (const rgn_element_t& element : object.elements) {
            if (element.deleted || !shown.Shows(object, element.level))
                continue;
            for (snap_marker_t& marker : markers) {
                if (element.bbox.ContainsPoint(marker.point))
                    AddNeighbourVertices(marker, element.points, object.kind == kPolygon);
            }
        }
    });
}

void FindNeighbours(std::span<snap_marker_t> markers, const edited_line_t& line) {
    if (markers.empty())
        return;
    for (snap_marker_t& marker : markers) {
        marker.neighbours.clear();
        AddNeighbourVertices(marker, line.points, line.closed);
    }
    AddMapNeighbourVertices(markers);
}

}  // namespace

std::vector<point_t> edited_line_t::Neighbours() const {
    const auto count = static_cast<int>(points.size());
    const int previous = closed && index == 0 ? count - 1 : index - 1;
    const int next = closed && index + 1 == count ? 0 : index + 1;
    std::vector<point_t> neighbours;
    for (const int i : {previous, next}) {
        if (0 <= i && i < count)
            neighbours.push_back(points[i]);
    }
    return neighbours;
}

point_t snapper_t::Follow(const edited_line_t& line, pixel_t mouse, snap_keys_t keys) {
    const bool has_grid = IsMapLevel(line.level);
    if (has_grid && keys.control != g_OptionStick) {
        Snap(line, mouse);
        if (keys.shift)
            TrackMarkerHover(line, mouse);
        return result_.point;
    }
    ClearResult();
    result_.point = ViewToMap(mouse.x, mouse.y);
    if (has_grid)
        g_Map.type_set->RoundPoint(g_Map.levels, line.level, result_.point);
    return result_.point;
}

bool snapper_t::Snap(const edited_line_t& line, pixel_t mouse) {
    snap_collector_t collector(HitPointOfPixel(mouse.x, mouse.y), g_SnapDistance / g_PixelsPerDegree.y,
                               ViewXScale(g_Map), line.Neighbours());
    collector.CollectSnapCandidates(line.points, line.closed);
    CollectFromMap(collector, mouse, line.object);
    for (const snap_marker_t& marker : markers_)
        collector.AddGuideLines(marker.point, marker.neighbours);
    collector.AddCrossings();

    const bool found = ChooseResult(collector.Candidates(), mouse);
    g_Map.type_set->RoundPoint(g_Map.levels, line.level, result_.point);
    return found;
}

bool snapper_t::ChooseResult(std::span<const snap_candidate_t> candidates, pixel_t mouse) {
    const snap_candidate_t* vertex = FindNearest(candidates, mouse, [](int kind) { return kind == soEnd; });
    hover_vertex_ = vertex ? std::optional(vertex->point) : std::nullopt;
    const snap_candidate_t* best = FindNearest(candidates, mouse, [](int kind) { return kind & g_SnapOptions; });
    result_ = best ? *best : snap_candidate_t{ViewToMap(mouse.x, mouse.y)};
    return best != nullptr;
}

void snapper_t::ClearResult() {
    result_ = {result_.point};
    hover_vertex_.reset();
    recent_marker_.reset();
}

void snapper_t::TrackMarkerHover(const edited_line_t& line, pixel_t mouse) {
    const bool was_marked = hover_vertex_ && HasMarkerAt(*hover_vertex_);
    for (auto marker = markers_.begin(); marker != markers_.end();) {
        const bool inside = IsInHoverBox(marker->point, mouse);
        if (inside && !marker->mouse_inside) {
            recent_marker_ = marker->point;
            marker = markers_.erase(marker);
        } else {
            marker++->mouse_inside = inside;
        }
    }
    if (recent_marker_ && !IsInHoverBox(*recent_marker_, mouse))
        recent_marker_.reset();
    if (hover_vertex_ && !was_marked && !recent_marker_ && IsInHoverBox(*hover_vertex_, mouse)) {
        AddMarker(*hover_vertex_, line);
        recent_marker_ = hover_vertex_;
    }
}

void snapper_t::AddMarker(point_t point, const edited_line_t& line) {
    recent_marker_.reset();
    if (!HasMarkerAt(point))
        FindNeighbours({&markers_.emplace_back(snap_marker_t{point}), 1}, line);
}

void snapper_t::AutoMark(point_t point, const edited_line_t& line) {
    if (g_SnapOptions & soAutoMarking)
        AddMarker(point, line);
    RefreshMarkers(line);
}

void snapper_t::RefreshMarkers(const edited_line_t& line) {
    FindNeighbours(markers_, line);
}

void snapper_t::RemoveMarkerAt(point_t point) {
    std::erase_if(markers_, [point](const snap_marker_t& marker) { return marker.point == point; });
    recent_marker_.reset();
}

void snapper_t::Reset() {
    ClearResult();
    ClearMarkers();
}

bool snapper_t::HasMarkerAt(point_t point) const {
    return std::ranges::count(markers_, point, &snap_marker_t::point) > 0;
}

int GetSnapBoxSize() {
    return 2 * g_SnapBoxSize + 1;
}
