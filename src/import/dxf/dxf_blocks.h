// The blocks of a drawing put together: inserts linked to what they name, bounds through all depths of nesting, and
// the flat list of things to import.
#pragma once

#include "geometry/transforms.h"
#include "import/dxf/dxf_drawing.h"

// These three complete the reading, in this order, and throw dxf_stop_t for an unknown block or a loop of blocks.
void CheckBlockRefs(const dxf_drawing_t& drawing, std::span<dxf_block_t> blocks);
void LinkBlockInserts(dxf_drawing_t& drawing);
void ExpandDxfBlocks(dxf_drawing_t& drawing);

struct dxf_block_choice_t {
    bool as_point = true;  // Else its entities are imported.
    uint16_t type = 0;
};

// How a line is drawn, after what it takes from its insert and its layer. The user chooses a map type for each style.
struct dxf_line_style_t {
    const dxf_ltype_t* line_type = nullptr;
    int color = 0;

    auto operator<=>(const dxf_line_style_t&) const = default;
};

enum class dxf_item_kind_t : uint8_t { kBlockPoint, kPolyline, kClosed, kText };

struct dxf_import_item_t {
    dxf_item_kind_t kind;
    const dxf_entity_t* entity;
    affine_t transform;  // From the entity's coordinates to the drawing's.
    dxf_line_style_t style;
};

// The visible entities of the model space, then those of the blocks that it inserts, and so on. There is one choice
// for each block, or none at all to leave the inserts out.
std::vector<dxf_import_item_t> GetDxfItems(const dxf_drawing_t& drawing, std::span<const dxf_block_choice_t> choices,
                                           bool closed_as_polylines);
