// The files attached to the document: those of waypoints, tracks and routes, the images and the height maps.
#pragma once

#include <optional>
#include <vector>

#include "core/file_ref.h"

struct attachment_row_t {
    file_ref_t* file;
    const char* type;
    int tracks = 0;
    int waypoints = 0;
    std::optional<int> routes;  // Only of a vector file.
};

std::vector<attachment_row_t> ListAttachments();

// Selects the attachment, or its objects, and fits the view to that. With nothing live the view stays as it is.
void ShowAttachmentOnMap(const file_ref_t& attachment);
