#include "core/map.h"
#include "geometry/transforms.h"

namespace {

// In degrees, on each side of a map that has collapsed into one point.
constexpr float kCollapsedMargin = 0.0001f;

void TransformObject(rgn_t& object, const std::function<point_t(point_t)>& transform) {
    object.bbox = {};
    for (rgn_origin_t& origin : object.origins) {
        if (origin.deleted)
            continue;
        origin.point = transform(origin.point);
        object.bbox.ExtendByPoint(origin.point);
    }
    for (rgn_element_t& element : object.elements) {
        if (element.deleted)
            continue;
        std::ranges::transform(element.points, element.points.begin(), std::cref(transform));
        element.bbox = BoundsOf(element.points);
        object.bbox.ExtendByRect(element.bbox);
    }
    if (object.HasFlag(kRgnLabelPlaced))
        object.label_anchor = transform(object.label_anchor);
}

}  // namespace

void map_t::TransformObjects(const std::function<point_t(point_t)>& transform) {
    bbox = {};
    ExtendBoxByAttachments();
    ForEachLiveObject([&](rgn_t& object) {
        if (g_CancelFlag)
            return;
        if (!object.IsGpsItem())
            TransformObject(object, transform);
        bbox.ExtendByRect(object.bbox);
    });
    if (bbox.IsPoint())
        bbox = bbox.Inflated(kCollapsedMargin, kCollapsedMargin);
}

void map_t::TransformAffine(const affine_t& transform) {
    TransformObjects([&](point_t point) { return transform.Apply(point); });
}

void map_t::TransformQuadratic(const quadratic_t& transform) {
    TransformObjects([&](point_t point) { return transform.Apply(point); });
}

void map_t::TransformAllPoints(const std::function<point_t(point_t)>& transform) {
    ForEachLiveObject([&](rgn_t& object) {
        if (g_CancelFlag)
            return;
        for (rgn_origin_t& origin : object.origins)
            origin.point = transform(origin.point);
        for (rgn_element_t& element : object.elements)
            std::ranges::transform(element.points, element.points.begin(), std::cref(transform));
    });
}

void map_t::RemapLevels(std::span<const uint8_t> table) {
    // Validation keeps objects on levels that the map does not have.
    const auto remap = [&](uint8_t& level) {
        if (level < table.size())
            level = table[level];
    };
    for (rgn_t* object = first_created; object; object = object->next_created) {
        for (rgn_element_t& element : object->elements)
            remap(element.level);
        for (rgn_origin_t& origin : object->origins)
            remap(origin.level);
        if (object->end_level != 0)
            remap(object->end_level);
    }
}
