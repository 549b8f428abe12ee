// The pictures of line styles on the drawing wizard's page of types.
#pragma once

#include "core/types/win/type_drawing.h"
#include "import/dxf/dxf_blocks.h"

// An icon for each colour number, kDxfColorByLayer included.
image_list_t DxfColorImageList();
// Only the empty frame for a null style.
void DrawLineStylePreview(HDC dc, RECT area, const dxf_line_style_t* style, uint32_t longest_pattern);
