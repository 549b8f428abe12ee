#include "shell/view/win/road_pens.h"

#include "core/map.h"
#include "core/types/type_set.h"
#include "platform/win/handle.h"

namespace {

constexpr color_t kSpeedColors[] = {HexColor(0xFF1919), HexColor(0x19FFFF), HexColor(0xFFFF19), HexColor(0x19FF19),
                                    HexColor(0x198C82), HexColor(0x1919B4), HexColor(0x64FF8C), HexColor(0xFF19FF)};
constexpr color_t kNotARoadColor = HexColor(0xB4B4B4);
constexpr int kSpeedCount = std::size(kSpeedColors);
constexpr int kClassCount = route_param_t::kRoadClass.mask + 1;
// A road that is closed to cars is shown like the slowest.
constexpr route_param_t::field_t kClosedToCars = route_param_t::Denied(2);

// These two classes are a narrower line on a casing.
constexpr int kArterialClass = 3;
constexpr int kHighwayClass = 4;
constexpr int kCasedLineWidth = 3;

struct road_pens_t {
    pen_t not_a_road;
    pen_t casings[kClassCount];
    pen_t lines[kClassCount][kSpeedCount];
};

road_pens_t g_RoadPens;

pen_t SolidPen(int width, color_t color) {
    return pen_t(CreatePen(PS_SOLID, width, color));
}

}  // namespace

void CreateRoadClassPens() {
    g_RoadPens.not_a_road = SolidPen(1, kNotARoadColor);
    g_RoadPens.casings[kArterialClass] = SolidPen(5, HexColor(0x828282));
    g_RoadPens.casings[kHighwayClass] = SolidPen(6, HexColor(0x000000));
    for (int road_class = 0; road_class < kClassCount; ++road_class) {
        const int width = g_RoadPens.casings[road_class] ? kCasedLineWidth : road_class + 1;
        for (int speed = 0; speed < kSpeedCount; ++speed)
            g_RoadPens.lines[road_class][speed] = SolidPen(width, kSpeedColors[speed]);
    }
}

void DeleteRoadClassPens() {
    g_RoadPens = {};
}

line_pens_t RoadClassPens(const map_t& map, const rgn_t& polyline) {
    const bool garmin_codes = map.type_set == &g_GarminTypeSet || map.type_set == &g_RussaTypeSet;
    if (!garmin_codes || !IsGarminRoadType(polyline.type_code))
        return {.first = g_RoadPens.not_a_road, .hairline = kNotARoadColor};
    const route_param_t param = polyline.ExtraOrDefault().route_param;
    const int road_class = param.Get(route_param_t::kRoadClass);
    const int speed = param.Get(kClosedToCars) ? 0 : param.Get(route_param_t::kSpeedClass);
    const HPEN line = g_RoadPens.lines[road_class][speed];
    if (const HPEN casing = g_RoadPens.casings[road_class])
        return {casing, line};
    return {.first = line, .hairline = road_class == 0 ? std::optional(kSpeedColors[speed]) : std::nullopt};
}
