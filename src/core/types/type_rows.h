// What the built-in type tables are written in: their rows, the styles that they share, and the way from rows to
// records.
#pragma once

#include <span>
#include <vector>

#include "core/types/label_placement.h"
#include "core/types/type_set.h"
#include "resources/picture_ids.h"
#include "resources/symbol_ids.h"

constexpr line_style_t SolidLine(uint8_t width, uint32_t rrggbb) {
    return {stroke_t::kSolid, width, HexColor(rrggbb)};
}
constexpr line_style_t DashedLine(uint32_t rrggbb) {
    return {stroke_t::kDashed, 1, HexColor(rrggbb)};
}
constexpr line_style_t DottedLine(uint32_t rrggbb) {
    return {stroke_t::kDotted, 1, HexColor(rrggbb)};
}

constexpr fill_style_t SolidFill(uint32_t rrggbb) {
    return {texture_t::kSolid, HexColor(rrggbb)};
}
constexpr fill_style_t HatchFill(texture_t hatch, uint32_t rrggbb) {
    return {hatch, HexColor(rrggbb)};
}
constexpr fill_style_t PatternFill(pattern_id_t pattern, uint32_t tint = 0xFFFFFF) {
    return {texture_t::kPattern, HexColor(tint), pattern};
}

constexpr line_style_t kNoLine;
constexpr line_style_t kGenericLine = DottedLine(0xFF0000);
constexpr line_style_t kShoreLine = SolidLine(1, 0x000080);
constexpr fill_style_t kNoFill;
constexpr fill_style_t kGenericFill = HatchFill(texture_t::kDiagonalHatch, 0xFF0000);
constexpr fill_style_t kWaterFill = SolidFill(0x0080FF);

constexpr label_style_t PointLabel(label_drawing_t drawing, uint32_t rrggbb,
                                   label_font_t font = label_font_t::kInterface) {
    return {font, HexColor(rrggbb), PlaceLabelAtPoint, drawing};
}
constexpr label_style_t LineLabel(label_drawing_t drawing, uint32_t rrggbb) {
    return {label_font_t::kInterface, HexColor(rrggbb), PlaceLabelAlongMiddle, drawing};
}

constexpr label_style_t kPlainLabel = PointLabel(label_drawing_t::kAtPoint, 0x000000);
constexpr label_style_t kMetropolisLabel = PointLabel(label_drawing_t::kAtPoint, 0x000000, label_font_t::kLarge);
constexpr label_style_t kCityLabel = PointLabel(label_drawing_t::kAtPoint, 0x000000, label_font_t::kMedium);
constexpr label_style_t kCountryLabel = PointLabel(label_drawing_t::kCentered, 0x000000, label_font_t::kLarge);
constexpr label_style_t kRegionLabel = PointLabel(label_drawing_t::kCentered, 0x000000, label_font_t::kMedium);
constexpr label_style_t kDepthLabel = PointLabel(label_drawing_t::kDepth, 0xB67824);
constexpr label_style_t kElevationLabel = PointLabel(label_drawing_t::kElevation, 0xB67824);
constexpr label_style_t kPlaceLabel = PointLabel(label_drawing_t::kWithElevation, 0xB67824);
constexpr label_style_t kRoadLabel = LineLabel(label_drawing_t::kShieldOrRotated, 0x606060);
constexpr label_style_t kStreamLabel = LineLabel(label_drawing_t::kRotated, 0x0000FF);
constexpr label_style_t kBoundaryLabel = LineLabel(label_drawing_t::kRotated, 0x00C864);
constexpr label_style_t kContourLabel = LineLabel(label_drawing_t::kRotatedElevation, 0xB67824);
constexpr label_style_t kIsobathLabel = LineLabel(label_drawing_t::kRotatedDepth, 0x00FFFF);
constexpr label_style_t kAreaLabel = PointLabel(label_drawing_t::kAtAnchor, 0x000000);
constexpr label_style_t kWaterLabel = PointLabel(label_drawing_t::kAtAnchor, 0x000080);
constexpr label_style_t kRiverLabel = {label_font_t::kInterface, HexColor(0x000080), PlaceLabelAcrossExtent,
                                       label_drawing_t::kRotated};

// In a table, one code or {first, last}.
struct code_range_t {
    uint16_t first;
    uint16_t last;

    constexpr code_range_t(uint16_t code) : first(code), last(code) {}
    constexpr code_range_t(uint16_t first_code, uint16_t last_code) : first(first_code), last(last_code) {}
    constexpr bool Contains(uint16_t code) const { return first <= code && code <= last; }
};

struct point_row_t {
    code_range_t codes;
    const char* name;
    symbol_id_t symbol;
    label_style_t label = kPlainLabel;
};

struct polyline_row_t {
    uint16_t code;
    const char* name;
    line_style_t pen;
    line_style_t pen2 = kNoLine;
    label_style_t label = kPlainLabel;
};

struct polygon_row_t {
    uint16_t code;
    const char* name;
    fill_style_t fill;
    line_style_t outline = kNoLine;
    label_style_t label = kAreaLabel;
};

rgn_type_t GenericType();

// Adds a record for each row to `types`, which begin with the generic record, and sorts them. A range that encloses
// another record is split around it.
void AddTypeRows(std::vector<rgn_type_t>& types, std::span<const point_row_t> points,
                 std::span<const polyline_row_t> polylines, std::span<const polygon_row_t> polygons);
