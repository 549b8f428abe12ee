#include "raster/codecs/map_pictures.h"

#include "core/document.h"
#include "core/types/win/canvas.h"
#include "raster/image/win/device_bitmap.h"
#include "shell/view/win/map_renderer.h"

namespace {

using metafile_t = unique_handle_t<HENHMETAFILE, DeleteEnhMetaFile>;

void DiscardMetafile(HDC recording) {
    const metafile_t unfinished(CloseEnhMetaFile(recording));
}

using metafile_dc_t = unique_handle_t<HDC, DiscardMetafile>;

// The whole area is drawn even for a band of it. Otherwise a band would miss the symbols, labels and wide lines that
// reach into it from outside, and would thin its labels differently from its neighbours.
void RenderFromRow(map_t& map, HDC dc, const export_frame_t& frame, int top, progress_range_t progress) {
    SetViewportOrgEx(dc, -frame.pixels.x, -frame.pixels.y - top, nullptr);
    const std::lock_guard lock(g_MapLock);
    RenderMap(map, {dc}, frame.area, [progress](int percent) { progress.Report(percent, 100); });
}

}  // namespace

std::unique_ptr<CImageBuffer> RenderMapBand(map_t& map, const export_frame_t& frame, int top, int rows,
                                            progress_range_t progress) {
    canvas_t canvas(frame.pixels.width, rows);
    if (!canvas.IsValid())
        return nullptr;
    RenderFromRow(map, canvas, frame, top, progress);
    return ReadPixels(canvas);
}

std::optional<std::string> RenderMapMetafile(map_t& map, const export_frame_t& frame, progress_range_t progress) {
    metafile_dc_t dc(CreateEnhMetaFileA(nullptr, nullptr, nullptr, "Desc\0"));
    if (!dc)
        return std::nullopt;
    RenderFromRow(map, dc, frame, 0, progress);
    const metafile_t metafile(CloseEnhMetaFile(dc.Detach()));
    std::string bytes(GetEnhMetaFileBits(metafile, 0, nullptr), '\0');
    bytes.resize(GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), reinterpret_cast<BYTE*>(bytes.data())));
    return bytes;
}
