#include "support/built_maps.h"

#include "core/types/type_set.h"

namespace {

rgn_t& AddObject(map_t& map, rgn_kind_t kind, uint16_t code) {
    rgn_t& object = map.NewRgn(kind);
    object.SetType(*map.type_set, code, kind);
    return object;
}

rgn_t& AddShape(map_t& map, rgn_kind_t kind, std::vector<point_t> points, uint8_t level) {
    rgn_t& object = AddObject(map, kind, 0x06);
    object.elements.push_back({.points = std::move(points), .level = level});
    return object;
}

}  // namespace

map_t MapWithLevels(std::initializer_list<uint8_t> bits) {
    map_t map;
    map.no_header = false;
    map.type_set = &g_GarminTypeSet;
    for (const uint8_t level_bits : bits) {
        map.zooms.push_back(static_cast<int32_t>(map.levels.size()));
        map.levels.push_back({level_bits, level_bits});
    }
    return map;
}

rgn_t& AddPoint(map_t& map, point_t point, uint8_t level) {
    rgn_t& object = AddObject(map, kPoint, 0x2F06);
    object.origins.push_back({.point = point, .level = level});
    return object;
}

rgn_t& AddLine(map_t& map, std::vector<point_t> points, uint8_t level) {
    return AddShape(map, kPolyline, std::move(points), level);
}

rgn_t& AddPolygon(map_t& map, std::vector<point_t> ring, uint8_t level) {
    return AddShape(map, kPolygon, std::move(ring), level);
}

rgn_t& AddRoad(map_t& map, std::vector<point_t> points, rg_node_refs_t nodes) {
    rgn_t& road = AddLine(map, std::move(points));
    road.elements[0].node_refs = std::move(nodes);
    return road;
}

std::vector<point_t> Square(point_t corner, float side) {
    return {corner, {corner.x + side, corner.y}, {corner.x + side, corner.y + side}, {corner.x, corner.y + side}};
}
