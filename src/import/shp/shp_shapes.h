// The geometry in a shape file's records, in the source's units. Heights and measures are passed over.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/byte_reader.h"
#include "core/rgn.h"

enum class shp_family_t { kPoint, kMultiPoint, kPolyline, kPolygon, kMultiPatch };

constexpr int32_t kShpNullShape = 0;

// Nothing for the null shape and for unknown types.
std::optional<shp_family_t> ShpFamilyOf(int32_t shape_type);
rgn_kind_t KindOf(shp_family_t family);

point_t ReadShpPoint(byte_reader_t& in);

// Both start after the record's shape type, and give nothing when the counts or indexes do not fit the record.
std::optional<std::vector<point_t>> ReadShpPoints(byte_reader_t& in, shp_family_t family);
// The parts on the first of the levels, then on the next.
std::optional<counted_array<rgn_element_t>> ReadShpElements(byte_reader_t& in, shp_family_t family,
                                                            std::span<const uint8_t> levels, int32_t source_pos);

// rgn_t::OrderHoles for rings that are not yet in degrees and have no boxes or areas.
void OrderSourceHoles(rgn_t& polygon);
