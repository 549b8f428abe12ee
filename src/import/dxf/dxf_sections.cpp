#include "import/dxf/dxf_sections.h"

#include "core/log.h"
#include "core/progress.h"
#include "import/dxf/dxf_blocks.h"

namespace {

[[noreturn]] void FailControlTag(const dxf_pair_t& pair) {
    FailDxf(pair.value_offset, "Unexpected control tag: %.*s.", DXF_TEXT(pair.value));
}

void ReadSection(dxf_cursor_t& in, dxf_drawing_t& drawing) {
    const dxf_pair_t name = in.ReadDxfPair();
    if (name.code != kDxfName)
        FailDxf(name.offset, "Unexpected tag: %d as the section name.", name.code);
    // Entities point into the tables and lie in the blocks.
    if (drawing.has_entities && (name.value == "TABLES" || name.value == "BLOCKS"))
        FailControlTag(name);

    if (name.value == "HEADER") {
        ReadDxfHeader(in, drawing);
    } else if (name.value == "CLASSES") {
        ReadDxfClasses(in, drawing);
    } else if (name.value == "TABLES") {
        ReadDxfTables(in, drawing);
    } else if (name.value == "BLOCKS") {
        ReadDxfBlocks(in, drawing);
        CheckBlockRefs(drawing, drawing.blocks);
    } else if (name.value == "ENTITIES") {
        ReadDxfEntities(in, drawing);
        CheckBlockRefs(drawing, std::span(&drawing.blocks[kDxfModelSpace], 1));
    } else if (name.value == "OBJECTS") {
        ReadDxfObjects(in, drawing);
    } else {
        if (name.value != "THUMBNAILIMAGE")
            LogWarningAt(name.value_offset, "Unknown section: %.*s.", DXF_TEXT(name.value));
        in.SkipDxfSection();
    }
}

void ReadSections(dxf_cursor_t in, dxf_drawing_t& drawing) {
    for (dxf_pair_t pair = in.ReadDxfPair(); !pair.Starts("EOF"); pair = in.ReadDxfPair()) {
        if (pair.code < 0)
            continue;
        if (pair.code != kDxfStart)
            FailDxf(pair.offset, "Unexpected tag: %d outside any section.", pair.code);
        if (pair.value != "SECTION")
            FailControlTag(pair);
        ReadSection(in, drawing);
        progress_range_t().Report(in.Offset(), in.Size());
    }
}

}  // namespace

load_result_t ReadDxfDrawing(std::string_view data, dxf_drawing_t& drawing) {
    SetStatusText("Analysing...");
    SetProgress(0);
    try {
        ReadSections(dxf_cursor_t(data), drawing);
        LinkBlockInserts(drawing);
        ExpandDxfBlocks(drawing);
    } catch (const dxf_stop_t& stop) {
        return stop.result;
    }
    return load_result_t::kLoaded;
}
