// OziExplorer's ".map" files, which name a picture and give the positions of its corners.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "raster/warping/warping.h"

class CFileWriter;

constexpr std::string_view kOziMapSignature = "OziExplorer Map Data File";

struct calibration_t {
    std::string image_path;
    projection_t projection;
    corners_t pixels;
    corners_t positions;  // In WGS 84.
};

// Nothing when the corners are incomplete or the projection is unknown, which is logged, or when g_CancelFlag is set.
std::optional<calibration_t> ReadCalibration(std::string_view text);

// A picture that shows an area north up, on a regular grid of degrees.
struct calibrated_picture_t {
    std::string_view title;
    std::string_view path;
    rect_t area;
    int width, height;
    int right, bottom;  // The column and the row of the area's south-east corner.
};

void WriteCalibration(CFileWriter& out, const calibrated_picture_t& picture);
