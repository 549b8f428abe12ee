#include "raster/export/raster_export.h"

#include "core/file_writer.h"
#include "core/message_boxes.h"
#include "core/typed_file_names.h"
#include "raster/codecs/picture_exporters.h"
#include "raster/export/export_choices.h"
#include "raster/ozi/calibration.h"
#include "shell/view/view_transform.h"

namespace {

std::string WizardTitle(const std::string& document_path) {
    return "Export " + document_path;
}

bool RefuseEmptyArea() {
    ShowErrorBox("The export area contains no part of the map.");
    return false;
}

bool WriteCalibrationFile(const std::string& path, const calibrated_picture_t& picture) {
    CAtomicFile file(path);
    if (!file.IsOpen()) {
        ShowErrorBox("Can't create .map file!");
        return false;
    }
    CFileWriter out(file);
    WriteCalibration(out, picture);
    return out.Finish() && CommitOrReport(file);
}

// The bitmap includes the pixels of the area's east and south edges, so neighbouring tiles share a column or a row.
bool WriteOziBmpTiles(map_t& map, const ozi_tile_t& tile, export_frame_t frame, progress_range_t progress) {
    const int right = frame.pixels.width++;
    const int bottom = frame.pixels.height++;
    frame.with_far_edges = true;
    return CBmpExport().Export(map, tile.bitmap_path, frame, progress) &&
           WriteCalibrationFile(tile.calibration_path, {map.header.Name, tile.bitmap_path, frame.area,
                                                        frame.pixels.width, frame.pixels.height, right, bottom});
}

}  // namespace

bool CImageExport::Save(IOutput*, const std::string& path, map_t& map) {
    image_export_choices_t choices{.area = GetVisibleMapRect(),
                                   .calibration_path = WithExtensionWithinLimit(path, "map")};
    choices.image_path = WithExtensionWithinLimit(path, choices.format->extension);
    if (!RunImageExportWizard(map, WizardTitle(path), choices))
        return false;
    const export_frame_t frame = FrameOfArea(map, choices.area);
    if (frame.pixels.IsEmpty())
        return RefuseEmptyArea();

    const int width = frame.pixels.width;
    const int height = frame.pixels.height;
    const calibrated_picture_t picture{map.header.Name, choices.image_path, frame.area, width, height, width, height};
    const bool written = choices.format->exporter()->Export(map, choices.image_path, frame, progress_range_t()) &&
                         (!choices.write_calibration || WriteCalibrationFile(choices.calibration_path, picture));
    RedrawMap();
    return written;
}

bool COziMapExport::Save(IOutput*, const std::string& path, map_t& map) {
    ozi_export_choices_t choices{
        {GetVisibleMapRect(), WithExtensionWithinLimit(path, "bmp"), WithExtensionWithinLimit(path, "map")}};
    if (!RunOziExportWizard(map, WizardTitle(path), choices))
        return false;
    bool has_tiles = false;
    bool written = true;
    for (uint64_t index = 0; written && index < choices.TileCount(); ++index) {
        const ozi_tile_t tile = choices.Tile(index);
        const export_frame_t frame = FrameOfArea(map, tile.area);
        if (frame.pixels.IsEmpty())
            continue;
        has_tiles = true;
        written = WriteOziBmpTiles(map, tile, frame, progress_range_t().Step(index, choices.TileCount()));
    }
    RedrawMap();
    return has_tiles ? written : RefuseEmptyArea();
}
