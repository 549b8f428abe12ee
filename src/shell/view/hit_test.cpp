#include "shell/view/hit_test.h"

#include "geometry/predicates.h"
#include "shell/view/detail_levels.h"
#include "shell/view/view_flags.h"
#include "shell/view/view_transform.h"

namespace {

// Tests objects against one point.
class object_probe_t {
public:
    object_probe_t(const map_t& map, point_t point, const rgn_t* excluded, float tolerance_px, bool filled_rings)
        : point_(point),
          filled_rings_(filled_rings),
          excluded_(excluded),
          x_scale_(ViewXScale(map)),
          tolerance_(tolerance_px / g_PixelsPerDegree.y),
          box_(rect_t{point.x, point.y, point.x, point.y}.Inflated(tolerance_ / x_scale_, tolerance_)) {}

    bool IsCandidate(const rgn_t& object) const {
        return object.bbox.Intersects(box_) && &object != excluded_ && !object.IsDeleted() &&
               (g_ShowAttachments || !object.IsGpsItem());
    }

    void AddOriginHits(rgn_t& object, selection_t& hits) const {
        for (size_t i = 0; i < object.origins.size(); ++i) {
            const rgn_origin_t& origin = object.origins[i];
            if (!origin.deleted && levels_.Shows(object, origin.level) && box_.ContainsPoint(origin.point))
                hits.push_back({&object, static_cast<int>(i), origin.point});
        }
    }

    void AddElementHits(rgn_t& object, selection_t& hits) const {
        for (size_t i = 0; i < object.elements.size(); ++i) {
            if (const std::optional<point_t> hit = HitPoint(object, object.elements[i]))
                hits.push_back({&object, static_cast<int>(i), *hit});
        }
    }

private:
    std::optional<point_t> HitPoint(const rgn_t& object, const rgn_element_t& element) const {
        if (element.deleted || element.points.empty() || !element.bbox.Intersects(box_) ||
            !levels_.Shows(object, element.level))
            return std::nullopt;
        const bool ring = object.kind == kPolygon;
        const bool filled = ring && filled_rings_;
        if (filled && PointInPolygon(element.points, point_) == kOutside)
            return std::nullopt;
        if (const auto segment = FindSegmentNear(element.points, point_, tolerance_, x_scale_, ring))
            return segment->nearest;
        return filled ? std::optional(point_) : std::nullopt;
    }

    point_t point_;
    bool filled_rings_;
    const rgn_t* excluded_;
    float x_scale_;
    float tolerance_;  // In degrees of latitude.
    rect_t box_;
    shown_levels_t levels_;
};

// Calls visit(rgn_t&) for the candidates, topmost first, for as long as it returns true.
template <typename Visit>
void VisitCandidates(map_t& map, const object_probe_t& probe, Visit visit) {
    for (rgn_list_t& list : map.objects) {
        for (auto object = list.rbegin(); object != list.rend(); ++object) {
            if (g_CancelFlag || (probe.IsCandidate(*object) && !visit(*object)))
                return;
        }
    }
}

void AddAttachmentHits(map_t& map, point_t point, selection_t& hits) {
    if (!g_ShowAttachments)
        return;
    for (image_t& image : map.images) {
        if (!image.no_fill && !image.removed && image.bounds.ContainsPoint(point))
            hits.push_back({.image = &image});
    }
    for (height_map_t& height_map : map.height_maps) {
        if (!height_map.removed && height_map.bounds.ContainsPoint(point))
            hits.push_back({.height_map = &height_map});
    }
}

// `first` is the first hit on an object, and all later ones are on it too.
void LeadWithWholeObject(selection_t& hits, size_t first) {
    if (hits[first].object->elements.size() != 1)
        hits.insert(hits.begin() + first, hits[first]);
    hits[first].index = kWholeObject;
}

}  // namespace

selection_item_t HitTest(map_t& map, point_t point, const rgn_t* excluded) {
    const object_probe_t probe(map, point, excluded, kHitTolerancePx, /*filled_rings=*/true);
    selection_t hits;
    VisitCandidates(map, probe, [&](rgn_t& object) {
        probe.AddOriginHits(object, hits);
        probe.AddElementHits(object, hits);
        return hits.empty();
    });
    if (!hits.empty())
        return hits.back();

    AddAttachmentHits(map, point, hits);
    selection_item_t topmost;
    for (const selection_item_t& hit : hits) {
        if (hit.image)
            topmost.image = hit.image;
        else
            topmost.height_map = hit.height_map;
    }
    return topmost;
}

selection_t FindObjectsNear(map_t& map, point_t point, const rgn_t* excluded, hit_mode_t mode, float tolerance_px) {
    const bool outlines_only = mode == hit_mode_t::kOutlines;
    const object_probe_t probe(map, point, excluded, tolerance_px, !outlines_only);
    const bool groups_only = mode == hit_mode_t::kElementsOfGroups;
    selection_t hits;
    VisitCandidates(map, probe, [&](rgn_t& object) {
        const size_t first = hits.size();
        if (!groups_only)
            probe.AddOriginHits(object, hits);
        if (!groups_only || object.elements.size() > 1)
            probe.AddElementHits(object, hits);
        if (mode == hit_mode_t::kObjectsAndPieces && hits.size() > first)
            LeadWithWholeObject(hits, first);
        return true;
    });
    if (!groups_only && !outlines_only && !g_CancelFlag)
        AddAttachmentHits(map, point, hits);
    return hits;
}

point_t HitPointOfPixel(int x, int y) {
    return ViewToMap(x, y - 1);
}

selection_item_t HitTestView(int x, int y, const rgn_t* excluded) {
    if (g_Busy)
        return {};
    const std::lock_guard lock(g_MapLock);
    return HitTest(g_Map, HitPointOfPixel(x, y), excluded);
}

selection_t HitTestViewAll(int x, int y, const rgn_t* excluded, hit_mode_t mode, float tolerance_px) {
    if (g_Busy)
        return {};
    const std::lock_guard lock(g_MapLock);
    return FindObjectsNear(g_Map, HitPointOfPixel(x, y), excluded, mode, tolerance_px);
}
