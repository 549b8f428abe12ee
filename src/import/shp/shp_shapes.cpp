#include "import/shp/shp_shapes.h"

#include "geometry/predicates.h"
#include "import/import_coords.h"

namespace {

constexpr size_t kBoxSize = 32;
constexpr size_t kPointSize = 16;
constexpr size_t kIndexSize = 4;

enum patch_part_t : uint32_t { kTriangleStrip, kTriangleFan, kOuterRing, kInnerRing, kFirstRing, kRing };

std::vector<point_t> ReadPointRun(byte_reader_t& in, size_t count) {
    std::vector<point_t> points(count);
    for (point_t& point : points)
        point = ReadShpPoint(in);
    return points;
}

bool TurnsLikeHole(const rgn_element_t& ring) {
    return !ring.points.empty() && !IsClockwise(ring.points);
}

void ClassifyPatchParts(std::span<rgn_element_t> parts, byte_reader_t types) {
    const uint32_t first_type = types.At(0).U32();
    for (rgn_element_t& part : parts) {
        const uint32_t type = types.U32();
        if (type == kTriangleStrip)
            LogWarningAt(part.source_pos, "Triangle strip in multi-patch is not supported. It will be ignored.");
        else if (type > kRing)
            LogWarningAt(part.source_pos, "Unknown type of multi-patch part: %d. It will be ignored.",
                         static_cast<int>(type));
        part.deleted = type == kTriangleStrip || type > kRing;
        const bool turn_decides = type == kFirstRing || (type == kRing && first_type == kFirstRing);
        part.hole = parts.size() > 1 && (type == kInnerRing || (turn_decides && TurnsLikeHole(part)));
    }
}

void MakeRings(std::span<rgn_element_t> parts, shp_family_t family, byte_reader_t patch_types) {
    for (rgn_element_t& part : parts) {
        if (!part.points.empty() && part.points.back() == part.points.front())
            part.points.pop_back();
        part.hole = parts.size() > 1 && TurnsLikeHole(part);
    }
    if (family == shp_family_t::kMultiPatch)
        ClassifyPatchParts(parts, patch_types);
}

}  // namespace

// A type with heights has 10 added to its number, one with measures 20.
std::optional<shp_family_t> ShpFamilyOf(int32_t shape_type) {
    switch (shape_type) {
        case 1:
        case 11:
        case 21: return shp_family_t::kPoint;
        case 3:
        case 13:
        case 23: return shp_family_t::kPolyline;
        case 5:
        case 15:
        case 25: return shp_family_t::kPolygon;
        case 8:
        case 18:
        case 28: return shp_family_t::kMultiPoint;
        case 31: return shp_family_t::kMultiPatch;
        default: return std::nullopt;
    }
}

rgn_kind_t KindOf(shp_family_t family) {
    if (family == shp_family_t::kPoint || family == shp_family_t::kMultiPoint)
        return kPoint;
    return family == shp_family_t::kPolyline ? kPolyline : kPolygon;
}

point_t ReadShpPoint(byte_reader_t& in) {
    return {static_cast<float>(in.F64()), static_cast<float>(in.F64())};
}

std::optional<std::vector<point_t>> ReadShpPoints(byte_reader_t& in, shp_family_t family) {
    uint32_t count = 1;
    if (family == shp_family_t::kMultiPoint) {
        in.Skip(kBoxSize);
        count = in.U32();
    }
    if (in.Failed() || count > in.Remaining() / kPointSize)
        return std::nullopt;
    return ReadPointRun(in, count);
}

std::optional<counted_array<rgn_element_t>> ReadShpElements(byte_reader_t& in, shp_family_t family,
                                                            std::span<const uint8_t> levels, int32_t source_pos) {
    in.Skip(kBoxSize);
    const uint32_t part_count = in.U32();
    const uint32_t point_count = in.U32();
    byte_reader_t starts = in.Take(uint64_t{part_count} * kIndexSize);
    const byte_reader_t patch_types = in.Take(family == shp_family_t::kMultiPatch ? starts.Size() : 0);
    byte_reader_t points = in.Take(uint64_t{point_count} * kPointSize);
    if (in.Failed())
        return std::nullopt;

    counted_array<rgn_element_t> elements(part_count * levels.size());
    const std::span parts(elements.data(), part_count);
    uint32_t start = starts.U32();
    for (rgn_element_t& part : parts) {
        const uint32_t end = starts.AtEnd() ? point_count : starts.U32();
        if (end < start || end > point_count)
            return std::nullopt;
        points.Seek(start * kPointSize);
        part.points = ReadPointRun(points, end - start);
        part.source_pos = source_pos;
        start = end;
    }
    if (KindOf(family) == kPolygon)
        MakeRings(parts, family, patch_types);

    for (size_t copy = 0; copy < levels.size(); ++copy) {
        for (size_t part = 0; part < part_count; ++part) {
            rgn_element_t& element = elements[copy * part_count + part];
            if (copy > 0)
                element = parts[part];
            element.level = levels[copy];
        }
    }
    return elements;
}

void OrderSourceHoles(rgn_t& polygon) {
    if (std::ranges::none_of(polygon.elements, &rgn_element_t::hole))
        return;
    for (rgn_element_t& ring : polygon.elements) {
        ring.bbox = SourceBoundsOf(ring.points);
        ring.measure = PolygonArea(ring.points);
    }
    polygon.OrderHoles();
    for (rgn_element_t& ring : polygon.elements) {
        ring.bbox = {};
        ring.measure = 0;
    }
}
