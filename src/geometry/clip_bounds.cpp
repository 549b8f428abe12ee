#include "geometry/clip_bounds.h"

#include <algorithm>
#include <cfloat>
#include <span>
#include <tuple>

namespace {

struct clip_box_t {
    double xmin = DBL_MAX;
    double ymin = DBL_MAX;
    double xmax = -DBL_MAX;
    double ymax = -DBL_MAX;

    bool Overlaps(const clip_box_t& other) const {
        return xmin <= other.xmax && other.xmin <= xmax && ymin <= other.ymax && other.ymin <= ymax;
    }
};

std::vector<clip_box_t> ContourBoxes(const clip_polygon_t& polygon) {
    std::vector<clip_box_t> boxes;
    for (const clip_contour_t& contour : polygon) {
        clip_box_t& box = boxes.emplace_back();
        for (const auto [x, y] : contour.vertices)
            box = {std::min(box.xmin, x), std::min(box.ymin, y), std::max(box.xmax, x), std::max(box.ymax, y)};
    }
    return boxes;
}

bool ContourBoxOverlapTest(const clip_box_t& box, std::span<const clip_box_t> others) {
    return std::ranges::any_of(others, [&](const clip_box_t& other) { return box.Overlaps(other); });
}

std::vector<clip_vertex_t> WithoutInnerHorizontalPoints(std::span<const clip_vertex_t> ring) {
    const size_t n = ring.size();
    std::vector<clip_vertex_t> kept;
    kept.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        if (ring[i].y != ring[(i + n - 1) % n].y || ring[i].y != ring[(i + 1) % n].y)
            kept.push_back(ring[i]);
    }
    return kept;
}

void BuildLocalMinimaTable(clip_tables_t& tables, const clip_contour_t& contour, polygon_mask_t polygon) {
    const std::vector<clip_vertex_t> ring = WithoutInnerHorizontalPoints(contour.vertices);
    const size_t n = ring.size();
    for (const clip_vertex_t& vertex : ring)
        tables.beams.push_back(vertex.y);

    for (const size_t step : {size_t{1}, n - 1}) {
        const auto rises = [&](size_t i) { return ring[(i + step) % n].y > ring[i].y; };
        for (size_t start = 0; start < n; ++start) {
            if (!rises(start) || rises((start + n - step) % n))
                continue;
            const size_t first = tables.vertices.size();
            tables.vertices.push_back(ring[start]);
            for (size_t i = start; rises(i); i = (i + step) % n)
                tables.vertices.push_back(ring[(i + step) % n]);
            tables.bounds.push_back({first, tables.vertices.size() - 1, polygon});
        }
    }
}

}  // namespace

clip_tables_t PrepareClip(const clip_polygon_t& subject, bool_op_t op, const clip_polygon_t& clip) {
    const std::vector<clip_box_t> subject_boxes = ContourBoxes(subject);
    const std::vector<clip_box_t> clip_boxes = ContourBoxes(clip);
    clip_tables_t tables;
    for (size_t i = 0; i < subject.size(); ++i) {
        if (op != boIntersection || ContourBoxOverlapTest(subject_boxes[i], clip_boxes))
            BuildLocalMinimaTable(tables, subject[i], kSubjectPolygon);
    }
    for (size_t i = 0; i < clip.size(); ++i) {
        if (op == boUnion || op == boXor || ContourBoxOverlapTest(clip_boxes[i], subject_boxes))
            BuildLocalMinimaTable(tables, clip[i], kClipPolygon);
    }

    std::ranges::stable_sort(tables.bounds, {}, [&](const clip_bound_t& bound) {
        const clip_vertex_t& bot = tables.vertices[bound.first];
        return std::tuple(bot.y, bot.x, SlopeOf(bot, tables.vertices[bound.first + 1]));
    });
    // The values come in long rising and falling runs, which suit a merge sort.
    std::ranges::stable_sort(tables.beams);
    tables.beams.erase(std::unique(tables.beams.begin(), tables.beams.end()), tables.beams.end());
    return tables;
}
