#include "geometry/half_plane.h"

#include "core/map.h"
#include "geometry/predicates.h"

namespace {

// In double precision: the two sides of a cut must agree on its place to the last bit of a coordinate.
class cutting_line_t {
public:
    cutting_line_t(point_t a, point_t b) : a_(a), ux_(double{b.x} - a.x), uy_(double{b.y} - a.y) {
        const double length = std::sqrt(ux_ * ux_ + uy_ * uy_);
        ux_ /= length;
        uy_ /= length;
    }

    // Positive on the side that is cut away.
    double Distance(point_t p) const { return ux_ * (double{p.y} - a_.y) - uy_ * (double{p.x} - a_.x); }
    bool Keeps(point_t p) const { return Distance(p) <= 0; }

    // The position along the line at which it meets the segment.
    double CrossingOf(point_t p, point_t q) const {
        const double dp = Distance(p);
        const double dq = Distance(q);
        if (dp == 0 || dq == 0)
            return Position(dp == 0 ? p : q);
        return (Position(p) * dq - Position(q) * dp) / (dq - dp);
    }
    point_t PointAt(double t) const { return {static_cast<float>(a_.x + ux_ * t), static_cast<float>(a_.y + uy_ * t)}; }

private:
    double Position(point_t p) const { return ux_ * (double{p.x} - a_.x) + uy_ * (double{p.y} - a_.y); }

    point_t a_;
    double ux_;
    double uy_;
};

struct crossing_t {
    double t;
    size_t edge;
};

// The way along the cutting line from where the ring leaves the kept side to where a piece takes it up again.
struct shortcut_t {
    point_t from;
    point_t to;
    size_t entering_edge = 0;
};

// By the leaving edge; none at all when the ring stays on one side. Along the line, a clockwise ring leaves and enters
// in turns. Ranking the two kinds apart pairs them rightly even where crossings coincide or the ring crosses itself.
std::vector<shortcut_t> FindShortcuts(const cutting_line_t& line, std::span<const point_t> ring) {
    std::vector<crossing_t> leaving;
    std::vector<crossing_t> entering;
    for (size_t edge = 0; edge < ring.size(); ++edge) {
        const point_t p = ring[edge];
        const point_t q = ring[(edge + 1) % ring.size()];
        if (line.Keeps(p) != line.Keeps(q))
            (line.Keeps(p) ? leaving : entering).push_back({line.CrossingOf(p, q), edge});
    }
    std::ranges::stable_sort(leaving, {}, &crossing_t::t);
    std::ranges::stable_sort(entering, {}, &crossing_t::t);
    std::vector<shortcut_t> shortcuts(leaving.empty() ? 0 : ring.size());
    for (size_t i = 0; i < leaving.size(); ++i)
        shortcuts[leaving[i].edge] = {line.PointAt(leaving[i].t), line.PointAt(entering[i].t), entering[i].edge};
    return shortcuts;
}

// clip(a, b, piece, kept) cuts one piece by one side.
template <typename Clip>
node_pieces_t CropToRect(const rect_t& rect, std::vector<node_point_t> points, const Clip& clip) {
    const point_t corners[] = {{rect.x0, rect.y0}, {rect.x0, rect.y1}, {rect.x1, rect.y1}, {rect.x1, rect.y0}};
    node_pieces_t pieces;
    pieces.push_back(std::move(points));
    for (size_t side = 0; side < std::size(corners); ++side) {
        for (const auto& piece : std::exchange(pieces, {}))
            clip(corners[side], corners[(side + 1) % std::size(corners)], piece, pieces);
    }
    return pieces;
}

}  // namespace

shared_node_index_t::shared_node_index_t(map_t& map, std::span<const node_point_t> road, bool mark_external)
    : map_(map), mark_external_(mark_external) {
    std::ranges::copy_if(road, std::back_inserter(nodes_), [](const node_point_t& point) { return point.node; });
}

rg_node_t* shared_node_index_t::FindNode(point_t point) const {
    constexpr float kSamePlace = 1e-5f;
    const auto found = std::ranges::find_if(nodes_, [&](const node_point_t& known) {
        return std::abs(known.point.x - point.x) < kSamePlace && std::abs(known.point.y - point.y) < kSamePlace;
    });
    return found != nodes_.end() ? found->node : nullptr;
}

rg_node_t* shared_node_index_t::SharedNodeAt(point_t point) {
    if (rg_node_t* known = FindNode(point))
        return known;
    rg_node_t& node = map_.CreateRGNode();
    node.external = mark_external_;
    nodes_.push_back({point, &node});
    return &node;
}

void ClipPolylineByHalfPlane(point_t a, point_t b, std::span<const node_point_t> points, shared_node_index_t* nodes,
                             node_pieces_t& pieces) {
    if (a == b || points.size() < 2)
        return;
    const cutting_line_t line(a, b);
    const auto keeps = [&](const node_point_t& point) { return line.Keeps(point.point); };
    const auto cut_between = [&](node_point_t inner, point_t outer) {
        if (line.Distance(inner.point) != 0)
            inner = {line.PointAt(line.CrossingOf(inner.point, outer))};
        if (nodes && !inner.node)
            inner.node = nodes->SharedNodeAt(inner.point);
        return inner;
    };

    auto run = std::ranges::find_if(points, keeps);
    while (run != points.end()) {
        const auto run_end = std::find_if_not(run, points.end(), keeps);
        std::vector<node_point_t>& piece = pieces.emplace_back();
        piece.reserve(run_end - run + 2);
        if (run != points.begin())
            piece.push_back(cut_between(*run, run[-1].point));
        piece.insert(piece.end(), run, run_end);
        if (run_end != points.end())
            piece.push_back(cut_between(run_end[-1], run_end->point));
        RemoveDuplicateNodePoints(piece);
        run = std::find_if(run_end, points.end(), keeps);
    }
}

void ClipPolygonByHalfPlane(point_t a, point_t b, std::vector<point_t> ring,
                            std::vector<std::vector<point_t>>& pieces) {
    if (a == b || ring.empty())
        return;
    if (!IsClockwise(ring))
        std::ranges::reverse(ring);
    const cutting_line_t line(a, b);
    const std::vector<shortcut_t> shortcuts = FindShortcuts(line, ring);
    if (shortcuts.empty()) {
        if (line.Keeps(ring.front()))
            pieces.push_back(std::move(ring));
        return;
    }

    std::vector<bool> visited(ring.size());
    const auto after = [&](size_t i) { return (i + 1) % ring.size(); };
    for (size_t start = 0; start < ring.size(); ++start) {
        if (visited[start] || !line.Keeps(ring[start]))
            continue;
        std::vector<point_t>& piece = pieces.emplace_back();
        for (size_t i = start; !visited[i]; i = after(i)) {
            visited[i] = true;
            piece.push_back(ring[i]);
            if (!line.Keeps(ring[after(i)])) {
                piece.insert(piece.end(), {shortcuts[i].from, shortcuts[i].to});
                i = shortcuts[i].entering_edge;
            }
        }
        RemoveDuplicatePoints(piece);
        if (piece.size() > 1 && piece.back() == piece.front())
            piece.pop_back();
    }
}

void ClipNodePolygonByHalfPlane(point_t a, point_t b, std::span<const node_point_t> ring, node_pieces_t& pieces) {
    std::vector<std::vector<point_t>> rings;
    ClipPolygonByHalfPlane(a, b, NodePointsToPoints(ring), rings);
    for (const std::vector<point_t>& piece : rings)
        pieces.push_back(PointsToNodePoints(piece));
}

node_pieces_t CropPolylineToRect(const rect_t& rect, std::vector<node_point_t> points, shared_node_index_t* nodes) {
    return CropToRect(rect, std::move(points), [&](point_t a, point_t b, const auto& piece, node_pieces_t& kept) {
        ClipPolylineByHalfPlane(a, b, piece, nodes, kept);
    });
}

node_pieces_t CropPolygonToRect(const rect_t& rect, std::vector<node_point_t> ring) {
    return CropToRect(rect, std::move(ring), ClipNodePolygonByHalfPlane);
}
