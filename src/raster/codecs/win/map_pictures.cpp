#include "raster/codecs/map_pictures.h"

#include "core/document.h"
#include "core/types/win/canvas.h"
#include "raster/image/win/device_bitmap.h"
#include "shell/view/view_transform.h"
#include "shell/view/win/map_renderer.h"

namespace {

using metafile_t = unique_handle_t<HENHMETAFILE, DeleteEnhMetaFile>;

void DiscardMetafile(HDC recording) {
    const metafile_t unfinished(CloseEnhMetaFile(recording));
}

using metafile_dc_t = unique_handle_t<HDC, DiscardMetafile>;

// The view's pixels fall anywhere on the area's edges, and a calibration says that its corners are corners of pixels.
// While this lives, the view's transform is off by that fraction of a pixel, so that the calibration is true.
class aligned_view_t {
public:
    explicit aligned_view_t(const export_frame_t& frame) {
        const auto& [area, pixels, with_far_edges] = frame;
        g_PixelsPerDegree = {static_cast<float>(pixels.width - with_far_edges) / area.Width(),
                             static_cast<float>(pixels.height - with_far_edges) / area.Height()};
        // The transform rounds, and its y grows northwards from the view's last row.
        const float west = static_cast<float>(pixels.x) - kEdgeInset;
        const float north = static_cast<float>(g_ViewSize.height - 1 - pixels.y) + kEdgeInset;
        g_ViewOffset = {area.x0 - g_Map.bbox.x0 - west / g_PixelsPerDegree.x,
                        area.y1 - g_Map.bbox.y0 - north / g_PixelsPerDegree.y};
    }
    aligned_view_t(const aligned_view_t&) = delete;
    ~aligned_view_t() {
        g_PixelsPerDegree = pixels_per_degree_;
        g_ViewOffset = offset_;
    }

private:
    // From the middle of a pixel: short of its border, so that no rounding error drops what lies on the area's edge.
    static constexpr float kEdgeInset = 0.45f;

    const point_t pixels_per_degree_ = g_PixelsPerDegree;
    const point_t offset_ = g_ViewOffset;
};

// A band draws only what reaches into its own rows, but with the labels of the whole picture: so the bands join
// without a seam.
void RenderFromRow(map_t& map, HDC dc, const export_frame_t& frame, int top, int rows, progress_range_t progress) {
    SetViewportOrgEx(dc, -frame.pixels.x, -frame.pixels.y - top, nullptr);
    const std::lock_guard lock(g_MapLock);
    const aligned_view_t aligned(frame);
    const rect_t& area = frame.area;
    // A row more on either side, for the rounding.
    const float north = ViewToMap(0, frame.pixels.y + top - 1).y;
    const float south = ViewToMap(0, frame.pixels.y + top + rows).y;
    const std::optional<rect_t> band = rows < frame.pixels.height
                                           ? std::optional(IntersectRects(area, {area.x0, south, area.x1, north}))
                                           : std::nullopt;
    const auto report = [progress](int percent) { progress.Report(percent, 100); };
    RenderMap(map, {dc}, area, report, band);
}

}  // namespace

std::unique_ptr<CImageBuffer> RenderMapBand(map_t& map, const export_frame_t& frame, int top, int rows,
                                            progress_range_t progress) {
    canvas_t canvas(frame.pixels.width, rows);
    if (!canvas.IsValid())
        return nullptr;
    RenderFromRow(map, canvas, frame, top, rows, progress);
    return ReadPixels(canvas);
}

std::optional<std::string> RenderMapMetafile(map_t& map, const export_frame_t& frame, progress_range_t progress) {
    metafile_dc_t dc(CreateEnhMetaFileA(nullptr, nullptr, nullptr, "Desc\0"));
    if (!dc)
        return std::nullopt;
    RenderFromRow(map, dc, frame, 0, frame.pixels.height, progress);
    const metafile_t metafile(CloseEnhMetaFile(dc.Detach()));
    std::string bytes(GetEnhMetaFileBits(metafile, 0, nullptr), '\0');
    bytes.resize(GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), reinterpret_cast<BYTE*>(bytes.data())));
    return bytes;
}
