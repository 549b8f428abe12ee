// Raster exports of the city, at two sizes of picture.
#include <algorithm>
#include <cmath>

#include "core/document.h"
#include "raster/codecs/picture_exporters.h"
#include "raster/export/export_choices.h"
#include "shell/view/view_transform.h"
#include "shell/view/zoom.h"
#include "support/benchmark.h"
#include "support/live_editor.h"
#include "support/maps.h"

namespace {

// A square of so many pixels from the middle of the city, at the scale where the city is a little larger.
export_frame_t MiddleSquare(int side) {
    constexpr float kSpare = 1.1f;
    const rect_t& box = g_Map.bbox;
    const int shorter = std::min(MapToViewX(box.x1) - MapToViewX(box.x0), MapToViewY(box.y0) - MapToViewY(box.y1));
    SetViewScale(g_ViewScale * static_cast<float>(shorter) / (kSpare * static_cast<float>(side)), false);
    const pixel_t middle = MapToView(box.Center());
    const point_t north_west = ViewToMap(middle.x - side / 2, middle.y - side / 2);
    const point_t south_east = ViewToMap(middle.x + side / 2, middle.y + side / 2);
    const export_frame_t frame = FrameOfArea(g_Map, {north_west.x, south_east.y, south_east.x, north_west.y});
    Require(std::abs(frame.pixels.width - side) <= 1 && std::abs(frame.pixels.height - side) <= 1,
            "a square of the asked size");
    return frame;
}

double ExportSeconds(int side) {
    const export_frame_t frame = MiddleSquare(side);
    const std::string path = ScratchFolder() + "city.bmp";
    return BestSeconds([&] { Require(CBmpExport().Export(g_Map, path, frame, {}), "the bitmap to be written"); });
}

}  // namespace

// Each band of a large picture draws what lies in its own strip: the time goes with the pixels, not with the bands
// times the objects.
BENCHMARK(ExportBitmap) {
    CLiveEditor editor;
    editor.Open(CityPath());
    const peer_t small{"2,000 x 2,000", ExportSeconds(2000)};
    // 25 times the pixels, but the same objects, each drawn about once.
    Report("bitmap of 10,000 x 10,000 pixels", ExportSeconds(10000), small, 15);
}
