// What the user decides in the wizards of the picture exporters.
#pragma once

#include "raster/codecs/image_formats.h"

struct image_export_choices_t {
    rect_t area;
    std::string image_path;
    std::string calibration_path;
    bool write_calibration = false;
    const image_format_t* format = &GetDefaultImageExporter();

    // Makes the paths of the files to be written full, and asks about each file that exists already. False, once the
    // user has been told, when a path is too long, and at the first No.
    bool ConfirmPaths();
};

// A bitmap and its calibration.
struct ozi_tile_t {
    rect_t area;
    std::string bitmap_path;
    std::string calibration_path;
};

struct ozi_export_choices_t {
    ozi_tile_t whole;
    bool tiled = false;
    int columns = 1;
    int rows = 1;

    uint64_t TileCount() const { return tiled ? static_cast<uint64_t>(columns) * rows : 1; }
    // Row by row from the north-west. Without tiling the only one is the whole.
    ozi_tile_t Tile(uint64_t index) const;
    // As above, with the tiles' names, and one answer for all tiles.
    bool ConfirmPaths();
};

// The part of the area that lies over the map, from the pixel of its north-west corner up to, but without, the row and
// the column of the opposite one. No pixels when the area misses the map.
export_frame_t FrameOfArea(const map_t& map, const rect_t& area);
// Of the area as a bitmap.
double EstimateMegabytes(const map_t& map, const rect_t& area);

// The wizards, which the Windows side implements. They start from the choices given; false unless the user finishes.
bool RunImageExportWizard(const map_t& map, const std::string& title, image_export_choices_t& choices);
bool RunOziExportWizard(const map_t& map, const std::string& title, ozi_export_choices_t& choices);
