#include "raster/export/export_choices.h"

#include "core/message_boxes.h"
#include "core/paths.h"
#include "core/typed_file_names.h"
#include "platform/files.h"
#include "resources/string_ids.h"
#include "shell/view/view_transform.h"

namespace {

bool MayWrite(const std::string& path) {
    return !FileExists(path) || AskYesNo(GetResString(IDS_OVERWRITE_FILE), path.c_str());
}

bool TakeFullPath(std::string& path) {
    std::optional<std::string> full = FullPathWithinLimit(path);
    if (full)
        path = std::move(*full);
    return full.has_value();
}

// Neighbouring cells get the very same edge.
float CellEdge(float from, float to, int index, int count) {
    return static_cast<float>(from + (double{to} - from) * index / count);
}

}  // namespace

bool image_export_choices_t::ConfirmPaths() {
    if (!TakeFullPath(image_path) || (write_calibration && !TakeFullPath(calibration_path)))
        return false;
    return MayWrite(image_path) && (!write_calibration || MayWrite(calibration_path));
}

ozi_tile_t ozi_export_choices_t::Tile(uint64_t index) const {
    if (!tiled)
        return whole;
    const auto column = static_cast<int>(index % columns);
    const auto row = static_cast<int>(index / columns);
    const rect_t& area = whole.area;
    const auto digits = static_cast<int>(std::to_string(std::max(columns, rows) - 1).size());
    const std::string name = std::string(PathFolder(whole.calibration_path)).append(PathStem(whole.calibration_path)) +
                             Format("_%0*d_%0*d", digits, column, digits, row);
    return {{CellEdge(area.x0, area.x1, column, columns), CellEdge(area.y1, area.y0, row + 1, rows),
             CellEdge(area.x0, area.x1, column + 1, columns), CellEdge(area.y1, area.y0, row, rows)},
            name + ".bmp",
            name + ".map"};
}

bool ozi_export_choices_t::ConfirmPaths() {
    if (!TakeFullPath(whole.calibration_path))
        return false;
    if (!tiled)
        return TakeFullPath(whole.bitmap_path) && MayWrite(whole.bitmap_path) && MayWrite(whole.calibration_path);
    // Every tile's names are as long as the first one's calibration.
    if (std::string tile_path = Tile(0).calibration_path; !TakeFullPath(tile_path))
        return false;
    for (uint64_t index = 0; index < TileCount(); ++index) {
        const ozi_tile_t tile = Tile(index);
        for (const std::string& path : {tile.bitmap_path, tile.calibration_path}) {
            if (FileExists(path))
                return MayWrite(path);
        }
    }
    return true;
}

export_frame_t FrameOfArea(const map_t& map, const rect_t& area) {
    const std::lock_guard lock(g_MapLock);
    const rect_t part = IntersectRects(area, map.bbox);
    if (part.IsEmpty())
        return {};
    const pixel_t north_west = MapToView({part.x0, part.y1});
    const pixel_t south_east = MapToView({part.x1, part.y0});
    return {part, {north_west.x, north_west.y, south_east.x - north_west.x, south_east.y - north_west.y}};
}

double EstimateMegabytes(const map_t& map, const rect_t& area) {
    constexpr double kMegabytesPerPixel = 3.0 / (1 << 20);
    const pixel_rect_t pixels = FrameOfArea(map, area).pixels;
    return kMegabytesPerPixel * pixels.width * pixels.height;
}
