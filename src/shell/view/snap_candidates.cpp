#include "shell/view/snap_candidates.h"

#include "geometry/predicates.h"
#include "shell/view/snap_options.h"

namespace {

// Crossings take the square of this. Only a view zoomed out too far to tell them apart has more edges under the mouse.
constexpr size_t kMaxCrossedSegments = 200;

// Coordinates along and across an edge, from its first point, in degrees of latitude. The edge must have a length.
class edge_frame_t {
public:
    edge_frame_t(point_t from, point_t to, float x_scale) : origin_(from), x_scale_(x_scale) {
        const double length = std::hypot(East(to), North(to));
        east_ = East(to) / length;
        north_ = North(to) / length;
    }

    double Along(point_t point) const { return East(point) * east_ + North(point) * north_; }
    double Across(point_t point) const { return North(point) * east_ - East(point) * north_; }
    point_t PointAt(double along, double across) const {
        return {static_cast<float>(origin_.x + (east_ * along - north_ * across) / x_scale_),
                static_cast<float>(origin_.y + north_ * along + east_ * across)};
    }

private:
    double East(point_t point) const { return (double{point.x} - origin_.x) * x_scale_; }
    double North(point_t point) const { return double{point.y} - origin_.y; }

    point_t origin_;
    double x_scale_;
    double east_;
    double north_;
};

// 0 gives the line's first point, 1 its second.
point_t PointOnLine(const guide_line_t& line, double share) {
    return {static_cast<float>(line.a.x + (double{line.b.x} - line.a.x) * share),
            static_cast<float>(line.a.y + (double{line.b.y} - line.a.y) * share)};
}

// Where the other line crosses this one, for PointOnLine; nothing when they are parallel.
std::optional<double> CrossingShare(const guide_line_t& line, const guide_line_t& other) {
    const auto across_other = [&](point_t from, point_t to) {
        return (double{to.x} - from.x) * (double{other.b.y} - other.a.y) -
               (double{to.y} - from.y) * (double{other.b.x} - other.a.x);
    };
    const double determinant = across_other(line.a, line.b);
    if (determinant == 0)
        return std::nullopt;
    return across_other(line.a, other.a) / determinant;
}

bool IsWithinSegment(double share) {
    return 0 <= share && share <= 1;
}

}  // namespace

std::optional<guide_line_t> ClipLineToRect(const guide_line_t& line, const rect_t& rect) {
    const point_t corners[] = {{rect.x0, rect.y0}, {rect.x0, rect.y1}, {rect.x1, rect.y1}, {rect.x1, rect.y0}};
    std::optional<point_t> first;
    for (size_t i = 0; i < std::size(corners); ++i) {
        const guide_line_t side = {corners[i], corners[(i + 1) % std::size(corners)]};
        const std::optional<double> share = CrossingShare(side, line);
        if (!share || !IsWithinSegment(*share))
            continue;
        const point_t crossing = PointOnLine(side, *share);
        if (first && *first != crossing)
            return guide_line_t{*first, crossing};
        first = crossing;
    }
    return std::nullopt;
}

snap_collector_t::snap_collector_t(point_t mouse, float tolerance, float x_scale, std::vector<point_t> neighbours)
    : mouse_(mouse), tolerance_(tolerance), x_scale_(x_scale), neighbours_(std::move(neighbours)) {}

void snap_collector_t::AddVertex(point_t point) {
    candidates_.push_back({point, soEnd});
}

void snap_collector_t::CollectSnapCandidates(std::span<const point_t> points, bool closed) {
    if (const auto vertex = FindPointNear(points, mouse_, tolerance_, x_scale_))
        AddVertex(points[*vertex]);
    if (points.size() < 2)
        return;
    if (g_SnapOptions & soNear) {
        if (const auto hit = FindSegmentNear(points, mouse_, tolerance_, x_scale_, closed))
            candidates_.push_back({hit->nearest, soNear});
        return;
    }
    for (size_t i = 1; i < points.size(); ++i)
        AddEdge(points[i - 1], points[i]);
    if (closed)
        AddEdge(points.back(), points.front());
}

void snap_collector_t::AddEdge(point_t from, point_t to) {
    const point_t ends[] = {from, to};
    const std::optional<segment_hit_t> hit = FindSegmentNear(ends, mouse_, tolerance_, x_scale_, false);
    if (!hit)
        return;
    const guide_line_t edge = {from, to};
    if (g_SnapOptions & soEnd) {
        AddVertex(from);
        AddVertex(to);
    }
    if (g_SnapOptions & soMid)
        candidates_.push_back({PointOnLine(edge, 0.5), soMid});
    if (g_SnapOptions & soNrm) {
        const edge_frame_t frame(from, to, x_scale_);
        for (const point_t neighbour : neighbours_)
            candidates_.push_back({frame.PointAt(frame.Along(neighbour), 0), soNrm, {edge}});
    }
    if (g_SnapOptions & soInt) {
        const float dx = (hit->nearest.x - mouse_.x) * x_scale_;
        const float dy = hit->nearest.y - mouse_.y;
        segments_.push_back({edge, false, dx * dx + dy * dy});
    }
}

void snap_collector_t::AddGuideLines(point_t marker, std::span<const point_t> neighbours) {
    if (std::abs(mouse_.y - marker.y) < tolerance_)
        AddGuide(soGuideLineHorz, {mouse_.x, marker.y}, {marker, {marker.x + 1, marker.y}});
    if (std::abs(mouse_.x - marker.x) * x_scale_ < tolerance_)
        AddGuide(soGuideLineVert, {marker.x, mouse_.y}, {marker, {marker.x, marker.y + 1}});
    for (const point_t neighbour : neighbours) {
        const edge_frame_t frame(marker, neighbour, x_scale_);
        if (std::abs(frame.Across(mouse_)) < tolerance_)
            AddGuide(soGuideLineExt, frame.PointAt(frame.Along(mouse_), 0), {marker, neighbour});
    }
    for (const point_t neighbour : neighbours) {
        const edge_frame_t frame(marker, neighbour, x_scale_);
        const point_t foot = frame.PointAt(0, frame.Across(mouse_));
        if (std::abs(frame.Along(mouse_)) < tolerance_ && foot != marker)
            AddGuide(soGuideLineNorm, foot, {marker, foot});
    }
}

void snap_collector_t::AddGuide(int option, point_t point, guide_line_t guide) {
    if (!(g_SnapOptions & option))
        return;
    candidates_.push_back({point, option | soNear, {guide}});
    segments_.push_back({guide, true});
}

void snap_collector_t::AddCrossings() {
    if (segments_.size() > kMaxCrossedSegments) {
        std::ranges::nth_element(segments_, segments_.begin() + kMaxCrossedSegments, {},
                                 &snap_segment_t::squared_distance);
        segments_.resize(kMaxCrossedSegments);
    }
    for (size_t i = 0; i < segments_.size(); ++i) {
        for (size_t j = i + 1; j < segments_.size(); ++j)
            AddCrossing(segments_[i], segments_[j]);
    }
}

void snap_collector_t::AddCrossing(const snap_segment_t& first, const snap_segment_t& second) {
    const auto reaches = [](const snap_segment_t& segment, std::optional<double> share) {
        return share && (segment.infinite || IsWithinSegment(*share));
    };
    const std::optional<double> share = CrossingShare(first, second);
    if (!reaches(first, share) || !reaches(second, CrossingShare(second, first)))
        return;
    snap_candidate_t crossing = {PointOnLine(first, *share), soInt};
    for (const snap_segment_t& segment : {first, second}) {
        if (segment.infinite) {
            crossing.kind |= kGuideLineOptions;
            crossing.guides.push_back(segment);
        }
    }
    candidates_.push_back(std::move(crossing));
}
