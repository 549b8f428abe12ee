#include "formats/map/text/object_writer.h"

#include "core/address_items.h"
#include "core/text_scan.h"
#include "formats/map/text/grid_point_writer.h"
#include "formats/map/text/text_format.h"

namespace {

int32_t Position(const CLineWriter& out) {
    return static_cast<int32_t>(out.Total());
}

void WriteComment(CLineWriter& out, std::string_view comment) {
    for (bool first = true; !comment.empty(); first = false) {
        std::string_view line = NextLine(comment);
        SkipChar(line, ';');
        // The reader would take these for attachments, and does not let a comment begin with ";@".
        const bool needs_blank = MatchKeyword(line, kFileAttachment) || MatchKeyword(line, kImageAttachment) ||
                                 (first && line.starts_with('@'));
        out.Put(needs_blank ? "; " : ";");
        out.WriteText(line);
        if (!line.ends_with('\n'))
            out.PutLine();
    }
}

const char* SectionName(const rgn_t& object, bool poi_dialect) {
    constexpr const char* kPoiNames[kKindCount] = {"POI", "POLYLINE", "POLYGON"};
    constexpr const char* kRgnNames[kKindCount] = {"RGN10", "RGN40", "RGN80"};
    if (poi_dialect)
        return kPoiNames[object.kind];
    return object.kind == kPoint && object.HasFlag(kRgnCity) ? "RGN20" : kRgnNames[object.kind];
}

void WriteType(CLineWriter& out, const rgn_t& object, const type_set_t& type_set, bool poi_dialect) {
    const uint32_t code = object.type_code;
    const bool has_subtype = object.kind == kPoint && IsGarminFamily(type_set);
    if (has_subtype && code != 0 && code <= kMaxSubtype) {
        // As a type the code would be read as a main type. No set has a main type 0, so a "Type=0x0" before the subtype
        // would be an unknown type on every load.
        out.PutLine("SubType=", hex_t{code});
    } else if (has_subtype && !poi_dialect && object.HasFlag(kRgnCity) && (code & kMaxSubtype) == 0) {
        out.PutLine("Type=", hex_t{code >> kSubtypeBits});
    } else {
        out.PutLine("Type=", hex_t{code});
    }
    out.PutLineIf(type_set.IsBackground(object), "Background=Y");
}

// An item that was not written has no number.
template <typename Item>
void WriteReference(CLineWriter& out, const char* key, const Item* item) {
    if (item && !item->IsDeleted())
        out.PutLine(key, item->index);
}

void WriteExtra(CLineWriter& out, const rgn_extra_t& extra) {
    out.PutTextKey("HouseNumber=", extra.house_number);
    out.PutTextKey("StreetDesc=", extra.street_desc);
    WriteReference(out, "CityIdx=", extra.city);
    WriteReference(out, "ZipIdx=", extra.zip);
    out.PutTextKey("Phone=", extra.phone);
    WriteReference(out, "HighwayIdx=", extra.highway);
    if (extra.entry_point)
        out.PutLine("EntryPoint=", *extra.entry_point);
    out.PutLineIf(extra.road_id != kNoRoadId, "RoadID=", extra.road_id);
    if (const route_param_t param = extra.route_param; param.bits != 0) {
        out.Put("RouteParam=", param.Get(route_param_t::kSpeedClass), ",", param.Get(route_param_t::kRoadClass));
        for (const route_param_t::field_t flag : kRouteFlags)
            out.Put(",", param.Get(flag));
        out.PutLine();
    }
}

// The form that map compilers read.
void WriteNodeLines(CLineWriter& out, const rgn_element_t& element) {
    int count = 0;
    for (size_t point = 0; point < element.points.size(); ++point) {
        if (const rg_node_t* node = element.NodeAt(point))
            out.PutLine("Nod", ++count, "=", point, ",", node->id, ",", node->external);
    }
}

void WriteNodeList(CLineWriter& out, const rgn_element_t& element, int element_index) {
    out.Put("Nodes", element_index, "=");
    const char* opening = "(";
    for (size_t point = 0; point < element.points.size(); ++point) {
        if (const rg_node_t* node = element.NodeAt(point))
            out.Put(std::exchange(opening, ",("), point, ",", node->id, node->external ? ",1)" : ")");
    }
    out.PutLine();
}

void WriteElements(CLineWriter& out, rgn_t& object, const object_style_t& style) {
    const rgn_element_t* const main_element = object.FindElement(0, 0);
    int written = 0;
    for (rgn_element_t& element : object.elements) {
        if (element.deleted || element.points.empty())
            continue;
        element.source_pos = Position(out);
        const uint8_t level = std::min(element.level, style.highest_level);
        const grid_point_writer_t grid(style.type_set, style.levels, level, out.Decimals());
        out.Put("Data", level, "=");
        grid.Put(out, element.points.front());
        for (const point_t point : std::span(element.points).subspan(1)) {
            out.Put(",");
            grid.Put(out, point);
        }
        out.PutLine();
        if (!element.node_refs.empty() && &element == main_element)
            WriteNodeLines(out, element);
        else if (!element.node_refs.empty())
            WriteNodeList(out, element, written);
        ++written;
    }
}

void WriteOrigins(CLineWriter& out, rgn_t& object, const char* key, const object_style_t& style) {
    for (rgn_origin_t& origin : object.origins) {
        if (origin.deleted)
            continue;
        origin.source_pos = Position(out);
        const uint8_t level = std::min(origin.level, style.highest_level);
        out.Put(key, level, "=");
        grid_point_writer_t(style.type_set, style.levels, level, out.Decimals()).Put(out, origin.point);
        out.PutLine();
    }
}

void WriteUnknownKeys(CLineWriter& out, std::string_view lines) {
    out.WriteText(lines);
    if (!lines.empty() && !lines.ends_with("\r\n"))
        out.PutLine();
}

}  // namespace

void WriteObject(CLineWriter& out, rgn_t& object, const object_style_t& style) {
    const auto& [type_set, levels, poi_dialect, highest_level] = style;
    object.source_line = out.Line();
    object.source_start = Position(out);
    WriteComment(out, object.comment);
    const char* const section = SectionName(object, poi_dialect);
    out.PutLine("[", section, "]");
    WriteType(out, object, type_set, poi_dialect);
    out.PutTextKey("Label=", object.label);
    out.PutLineIf(object.end_level != 0,
                  poi_dialect ? "EndLevel=" : "Levels=", std::min(object.end_level, highest_level));
    out.PutLineIf(object.HasFlag(kRgnDirIndicator), "DirIndicator=1");
    out.PutLineIf(object.HasFlag(kRgnCity), "City=Y");
    out.PutLineIf(object.HasFlag(kRgnDontFind), "DontFind=Y");
    if (object.extra)
        WriteExtra(out, *object.extra);
    WriteElements(out, object, style);
    WriteOrigins(out, object, poi_dialect ? "Data" : "Origin", style);
    if (object.extra)
        WriteUnknownKeys(out, object.extra->extra_text);
    if (poi_dialect)
        out.CloseSection("[END]");
    else
        out.CloseSection("[END-", section, "]");
    object.source_end = Position(out);
}
