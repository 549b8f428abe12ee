// The GIF images among the resources, shown in static controls.
#pragma once

#include "platform/win/handle.h"

// Stretches the resource of type "PICTURE" to the static. The caller keeps the bitmap for as long as the static lives;
// on failure it is null and the static is as it was.
[[nodiscard]] bitmap_t ShowPictureResource(HWND control, int resource_id);
