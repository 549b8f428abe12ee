// The highlight of the selection, which the view draws over the rendered map.
#pragma once

#include <windows.h>

#include "shell/view/view_transform.h"

// Map objects and images are highlighted this far from their places, while they are dragged.
void SetSelectionDragOffset(pixel_t offset);
// The highlight of a large selection is kept between repaints; this must follow any change of the map or the view.
void ForgetSelectionHighlight();
// The first item looks different from the others.
void DrawSelection(HDC dc);
