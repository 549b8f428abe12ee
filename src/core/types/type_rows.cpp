#include "core/types/type_rows.h"

#include <algorithm>

namespace {

rgn_type_t MakeType(code_range_t codes, rgn_kind_t kind, const char* name, const label_style_t& label) {
    rgn_type_t type;
    static_cast<label_style_t&>(type) = label;
    type.code = codes.first;
    type.kind = kind;
    type.range_end = TypeKey(codes.last, kind);
    type.name = name;
    return type;
}

void SplitEnclosingRanges(std::vector<rgn_type_t>& types) {
    for (size_t i = 0; i + 1 < types.size(); ++i) {
        const rgn_type_t& inner = types[i + 1];
        if (inner.range_end >= types[i].range_end)
            continue;
        rgn_type_t rest = types[i];
        rest.code = static_cast<uint16_t>(inner.range_end + 1);
        types[i].range_end = inner.Key() - 1;
        types.insert(types.begin() + i + 2, rest);
    }
}

}  // namespace

rgn_type_t GenericType() {
    rgn_type_t type = MakeType(0, kPoint, "Unknown", kPlainLabel);
    type.generic = true;
    type.brush = kGenericFill;
    type.pen = kGenericLine;
    type.icon = kSymbolGeneric;
    return type;
}

void AddTypeRows(std::vector<rgn_type_t>& types, std::span<const point_row_t> points,
                 std::span<const polyline_row_t> polylines, std::span<const polygon_row_t> polygons) {
    for (const point_row_t& row : points)
        types.emplace_back(MakeType(row.codes, kPoint, row.name, row.label)).icon = row.symbol;
    for (const polyline_row_t& row : polylines) {
        rgn_type_t& type = types.emplace_back(MakeType(row.code, kPolyline, row.name, row.label));
        type.pen = row.pen;
        type.pen2 = row.pen2;
    }
    for (const polygon_row_t& row : polygons) {
        rgn_type_t& type = types.emplace_back(MakeType(row.code, kPolygon, row.name, row.label));
        type.brush = row.fill;
        type.pen = row.outline;
    }
    std::ranges::sort(types, {}, &rgn_type_t::Key);
    SplitEnclosingRanges(types);
}
