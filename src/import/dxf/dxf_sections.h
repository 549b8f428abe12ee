// The readers of a DXF file's sections. Each starts after the section's name, ends after its ENDSEC, replaces what an
// earlier section of that name gave, and throws dxf_stop_t when it cannot go on.
#pragma once

#include "import/dxf/dxf_drawing.h"
#include "import/dxf/dxf_pairs.h"

// The whole file, with the inserts linked to their blocks and the bounds complete. Failures are logged.
load_result_t ReadDxfDrawing(std::string_view data, dxf_drawing_t& drawing);

// dxf_tables.cpp
void ReadDxfHeader(dxf_cursor_t& in, dxf_drawing_t& drawing);
void ReadDxfClasses(dxf_cursor_t& in, dxf_drawing_t& drawing);
void ReadDxfTables(dxf_cursor_t& in, dxf_drawing_t& drawing);
void ReadDxfObjects(dxf_cursor_t& in, dxf_drawing_t& drawing);
// The line type that the group names.
const dxf_ltype_t& RequireLineType(const dxf_tables_t& tables, const dxf_pair_t& pair);

// dxf_entities.cpp
void ReadDxfBlocks(dxf_cursor_t& in, dxf_drawing_t& drawing);
void ReadDxfEntities(dxf_cursor_t& in, dxf_drawing_t& drawing);
