// The actions on attached files: images, height maps, and the sources of waypoints, tracks and routes.
#pragma once

#include "core/map.h"

// The objects that came from the file go with it.
bool DetachAttachment(file_ref_t& file);
void MoveImage(image_t& image, point_t offset);
