// The sections without geometry: HEADER, CLASSES, TABLES and OBJECTS.
#include <algorithm>

#include "core/log.h"
#include "core/text_scan.h"
#include "import/dxf/dxf_sections.h"

namespace {

// A faulty class is no reason to refuse the drawing.
uint32_t ClassNumber(const dxf_pair_t& pair, const char* warning) {
    const std::optional<uint32_t> number = ParseUInt(std::string_view(pair.value));
    if (!number)
        LogWarningAt(pair.offset, "%s", warning);
    return number.value_or(0);
}

void TakeClassGroup(const dxf_pair_t& pair, dxf_class_t& record) {
    switch (pair.code) {
        case 1: record.record_name = pair.value; break;
        case kDxfName: record.class_name = pair.value; break;
        case 90: record.proxy_capabilities = ClassNumber(pair, "Can't recognize class proxy capabilities."); break;
        case 91: record.instance_count = ClassNumber(pair, "Can't recognize class instance count."); break;
        case 281: record.is_entity = ClassNumber(pair, "Can't recognize class is-an-entity flag.") == 1; break;
        case 3:           // The application's name.
        case 280: break;  // Whether it was a proxy.
        default: LogWarningAt(pair.offset, "Unexpected tag %d: %.*s.", pair.code, DXF_TEXT(pair.value));
    }
}

dxf_block_record_t ReadDxfTableEntry(dxf_cursor_t& in) {
    dxf_block_record_t record;
    in.ReadDxfRecord([&](const dxf_pair_t& pair) {
        if (pair.code == kDxfName)
            record.name = pair.value;
        else if (pair.code == kDxfHandle)
            record.handle = pair.Handle();
    });
    return record;
}

int LayerColor(const dxf_pair_t& pair) {
    const unsigned long color = pair.Magnitude("Can't recognize layer color.");
    if (color <= kDxfColorByLayer)
        return static_cast<int>(color);
    LogWarningAt(pair.offset, "Unknown layer color %lu.", color);
    return kDxfColorByLayer;
}

int16_t LayerLineWidth(const dxf_pair_t& pair) {
    if (pair.IsNegative())
        LogWarningAt(pair.offset, "Line width is negative - using 0 instead of it.");
    const uint32_t width = pair.Magnitude("Can't recognize line width.");
    return static_cast<int16_t>(pair.IsNegative() ? 0 : width);
}

dxf_layer_t ReadDxfLayer(dxf_cursor_t& in) {
    dxf_layer_t layer;
    in.ReadDxfRecord([&](const dxf_pair_t& pair) {
        switch (pair.code) {
            case kDxfName: layer.name = pair.value; break;
            case kDxfHandle: layer.handle = pair.Handle(); break;
            case kDxfLineType: layer.line_type_name = pair.value; break;
            case kDxfColor: layer.color = LayerColor(pair); break;
            case kDxfFlags: layer.flags = pair.UInt("Can't recognize layer flags."); break;
            case 370: layer.line_width = LayerLineWidth(pair); break;
        }
    });
    return layer;
}

void CheckElementCount(size_t read, uint32_t declared, int32_t offset) {
    if (read != declared)
        FailDxf(offset, "Elements count doesn't match.");
}

dxf_ltype_t ReadDxfLineType(dxf_cursor_t& in) {
    dxf_ltype_t type;
    uint32_t declared = 0;
    const int32_t end = in.ReadDxfRecord([&](const dxf_pair_t& pair) {
        switch (pair.code) {
            case kDxfName: type.name = pair.value; break;
            case 3: type.description = pair.value; break;
            case kDxfHandle: type.handle = pair.Handle(); break;
            case 40: type.pattern_length = pair.UInt("Can't recognize line pattern size."); break;
            case 49:
                type.elements.push_back({pair.IsNegative(), pair.Magnitude("Can't recognize line element size.")});
                break;
            case kDxfFlags: type.flags = pair.UInt("Can't recognize line type flags."); break;
            case 73: declared = pair.UInt("Can't recognize line elements count."); break;
        }
    });
    CheckElementCount(type.elements.size(), declared, end);
    return type;
}

void AddLineType(dxf_tables_t& tables, dxf_ltype_t type) {
    tables.line_type_index[type.name] = tables.line_types.size();
    tables.line_types.push_back(std::move(type));
}

// From after TABLE to after ENDTAB.
void ReadTable(dxf_cursor_t& in, dxf_tables_t& tables) {
    const dxf_pair_t name = in.ReadDxfPair();
    if (name.code != kDxfName)
        FailDxf(name.offset, "Missing tag 2 (table name).");
    for (dxf_pair_t pair = in.ReadDxfPair(); !pair.Starts("ENDTAB"); pair = in.ReadDxfPair()) {
        if (pair.code != kDxfStart)
            continue;
        if (pair.value != name.value)
            pair.FailUnexpected();
        if (name.value == "BLOCK_RECORD") {
            tables.block_records.push_back(ReadDxfTableEntry(in));
        } else if (name.value == "LAYER") {
            tables.layers.push_back(ReadDxfLayer(in));
            tables.layer_index[tables.layers.back().name] = tables.layers.size() - 1;
        } else if (name.value == "LTYPE") {
            AddLineType(tables, ReadDxfLineType(in));
        }
    }
}

void AddStandardLineTypes(dxf_tables_t& tables) {
    for (const std::string_view name : {"CONTINUOUS", "BYBLOCK", "BYLAYER"}) {
        if (!tables.FindLineType(name))
            AddLineType(tables, {.name = name});
    }
    tables.by_block = tables.FindLineType("BYBLOCK");
    tables.by_layer = tables.FindLineType("BYLAYER");
}

void CheckLayerLineTypes(dxf_tables_t& tables) {
    for (dxf_layer_t& layer : tables.layers) {
        layer.line_type = tables.FindLineType(layer.line_type_name);
        if (!layer.line_type) {
            FailDxf(kNoSourcePos, "Unknown line type %s for the layer %.*s.", std::string(layer.line_type_name).c_str(),
                    DXF_TEXT(layer.name));
        }
    }
}

// The record that the group adds to.
template <typename Record>
Record& LastOf(std::vector<Record>& records, const dxf_pair_t& pair) {
    if (records.empty())
        pair.FailUnexpected();
    return records.back();
}

dxf_dictionary_t ReadDxfDictionary(dxf_cursor_t& in) {
    dxf_dictionary_t dictionary;
    in.ReadDxfRecord([&](const dxf_pair_t& pair) {
        switch (pair.code) {
            case 3: dictionary.items.push_back({pair.value}); break;
            case kDxfHandle: dictionary.handle = pair.Handle(); break;
            case 350: LastOf(dictionary.items, pair).handle = pair.Handle("Can't recognize item handle."); break;
        }
    });
    return dictionary;
}

void TakeStyleColor(const dxf_pair_t& pair, dxf_mlinestyle_t& style) {
    const char* const what = style.elements.empty() ? "fill" : "element";
    const unsigned long color = pair.UInt(Format("Can't recognize style %s color.", what).c_str());
    if (color > kDxfColorByLayer)
        LogWarningAt(pair.offset, "Unknown style %s color %lu.", what, color);
    (style.elements.empty() ? style.fill_color : style.elements.back().color) =
        static_cast<int>(std::min<unsigned long>(color, kDxfColorByLayer));
}

dxf_mlinestyle_t ReadDxfMLineStyle(dxf_cursor_t& in, const dxf_tables_t& tables) {
    dxf_mlinestyle_t style;
    uint32_t declared = 0;
    const int32_t end = in.ReadDxfRecord([&](const dxf_pair_t& pair) {
        switch (pair.code) {
            case kDxfName: style.name = pair.value; break;
            case 3: style.description = pair.value; break;
            case kDxfHandle: style.handle = pair.Handle(); break;
            case kDxfLineType:
                LastOf(style.elements, pair).line_type = pair.value;
                RequireLineType(tables, pair);
                break;
            case 49: style.elements.push_back({.offset = pair.Real("Can't recognize style element offset.")}); break;
            case 51: style.start_angle = pair.Real("Can't recognize style start angle."); break;
            case 52: style.end_angle = pair.Real("Can't recognize style end angle."); break;
            case kDxfColor: TakeStyleColor(pair, style); break;
            case kDxfFlags: style.flags = pair.UInt("Can't recognize style flags."); break;
            case 71: declared = pair.UInt("Can't recognize style elements count."); break;
        }
    });
    CheckElementCount(style.elements.size(), declared, end);
    return style;
}

}  // namespace

bool less_no_case_t::operator()(std::string_view a, std::string_view b) const {
    return std::ranges::lexicographical_compare(a, b, {}, ToLowerAscii, ToLowerAscii);
}

const dxf_layer_t* dxf_tables_t::FindLayer(std::string_view name) const {
    const auto found = layer_index.find(name);
    return found != layer_index.end() ? &layers[found->second] : nullptr;
}

const dxf_ltype_t* dxf_tables_t::FindLineType(std::string_view name) const {
    const auto found = line_type_index.find(name);
    return found != line_type_index.end() ? &line_types[found->second] : nullptr;
}

const dxf_ltype_t& RequireLineType(const dxf_tables_t& tables, const dxf_pair_t& pair) {
    const dxf_ltype_t* type = tables.FindLineType(pair.value);
    if (!type)
        FailDxf(pair.value_offset, "Unknown line type %s.", std::string(pair.value).c_str());
    return *type;
}

void ReadDxfHeader(dxf_cursor_t& in, dxf_drawing_t& drawing) {
    constexpr int kVariableName = 9;
    drawing.header_vars.clear();
    drawing.header_values.clear();
    const int32_t start = in.Offset();
    for (dxf_pair_t pair = in.ReadDxfPair(); !pair.Starts("ENDSEC"); pair = in.ReadDxfPair()) {
        if (pair.code == kVariableName && pair.value.size() > 1 && pair.value.starts_with('$'))
            drawing.header_vars.push_back({pair.value});
        else if (pair.code >= 0)
            LastOf(drawing.header_vars, pair).values.Append(drawing.header_values) = {pair.code, pair.value};
    }
    drawing.header_size = in.Offset() - start;
}

void ReadDxfClasses(dxf_cursor_t& in, dxf_drawing_t& drawing) {
    drawing.classes.clear();
    for (dxf_pair_t pair = in.ReadDxfPair(); !pair.Starts("ENDSEC"); pair = in.ReadDxfPair()) {
        if (pair.Starts("CLASS"))
            drawing.classes.emplace_back();
        else if (pair.code == kDxfStart)
            pair.FailUnexpected();
        else if (pair.code > 0)
            TakeClassGroup(pair, LastOf(drawing.classes, pair));
    }
}

void ReadDxfTables(dxf_cursor_t& in, dxf_drawing_t& drawing) {
    drawing.tables = {};
    bool after_table = false;
    for (dxf_pair_t pair = in.ReadDxfPair(); !pair.Starts("ENDSEC"); pair = in.ReadDxfPair()) {
        if (pair.Starts("TABLE")) {
            ReadTable(in, drawing.tables);
            after_table = true;
        } else if (pair.code == kDxfStart || !after_table) {
            pair.FailUnexpected();
        }
    }
    AddStandardLineTypes(drawing.tables);
    CheckLayerLineTypes(drawing.tables);
}

void ReadDxfObjects(dxf_cursor_t& in, dxf_drawing_t& drawing) {
    drawing.dictionaries.clear();
    drawing.mline_styles.clear();
    bool in_object = false;
    for (dxf_pair_t pair = in.ReadDxfPair(); !pair.Starts("ENDSEC"); pair = in.ReadDxfPair()) {
        if (pair.code > 0 && !in_object)
            pair.FailUnexpected();
        in_object |= pair.code == kDxfStart;
        if (pair.Starts("DICTIONARY"))
            drawing.dictionaries.push_back(ReadDxfDictionary(in));
        else if (pair.Starts("MLINESTYLE"))
            drawing.mline_styles.push_back(ReadDxfMLineStyle(in, drawing.tables));
    }
}
