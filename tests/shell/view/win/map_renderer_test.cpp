#include "shell/view/win/map_renderer.h"

#include <gtest/gtest.h>

#include "core/types/win/type_drawing.h"
#include "formats/gpsdata/gps_items.h"
#include "raster/codecs/map_pictures.h"
#include "raster/export/export_choices.h"
#include "shell/shared_gdi.h"
#include "shell/view/detail_levels.h"
#include "shell/view/view_flags.h"
#include "shell/view/view_transform.h"
#include "shell/view/win/hairline.h"
#include "shell/view/win/road_pens.h"
#include "shell/view/zoom.h"
#include "support/test_maps.h"

namespace {

using pixels_t = std::vector<uint32_t>;

pixels_t PixelsOf(const canvas_t& canvas) {
    GdiFlush();
    pixels_t pixels(canvas.PixelAt(0, 0), canvas.PixelAt(0, canvas.Height()));
    for (uint32_t& pixel : pixels)
        pixel &= 0xFFFFFF;
    return pixels;
}

class MapRenderer : public testing::Test {
protected:
    MapRenderer() {
        CreateSharedGdiObjects();
        InitTypeSets();
        CreateTypeStyles();
        CreateRoadClassPens();
        LoadViewFlags();
        g_ViewSize = {400, 300};
    }
    ~MapRenderer() override {
        SetCurrentLevel(kAutomaticLevel);
        g_Map.Clear();
        LoadViewFlags();
        DeleteRoadClassPens();
        DeleteTypeStyles();
        DeleteSharedGdiObjects();
    }

    static void Show(map_t map) {
        g_Map = std::move(map);
        SetCurrentLevel(0);
        ZoomToWholeMap();
    }

    static pixels_t Render(bool through_gdi_only = false) {
        const canvas_t canvas(g_ViewSize.width, g_ViewSize.height);
        RenderMap(g_Map, {canvas, through_gdi_only ? nullptr : &canvas}, GetVisibleMapRect(), [](int) {});
        return PixelsOf(canvas);
    }

    static auto Count(uint32_t color) { return std::ranges::count(Render(), color); }
};

}  // namespace

TEST_F(MapRenderer, HairlinesHaveThePixelsOfGdiInEveryDirection) {
    const pen_t pen(CreatePen(PS_SOLID, 1, RGB(1, 2, 3)));
    for (int dx = -6; dx <= 6; ++dx) {
        for (int dy = -6; dy <= 6; ++dy) {
            const POINT line[] = {{6, 6}, {6 + dx, 6 + dy}};
            const canvas_t ours(13, 13), theirs(13, 13);
            const selected_object_t selected(theirs, pen);
            Polyline(theirs, line, 2);
            ASSERT_TRUE(DrawHairline(ours, line, RGB(1, 2, 3)));
            ASSERT_EQ(PixelsOf(ours), PixelsOf(theirs)) << dx << ", " << dy;
        }
    }
}

TEST_F(MapRenderer, WritingIntoACanvasGivesThePictureOfGdi) {
    Show(LoadSampleMap("map/town.mp"));
    for (const bool road_classes : {true, false}) {
        g_ShowRoadClasses = road_classes;
        for (const float scale : {50.0f, 20.0f, 9.0f}) {
            SetViewScale(scale, false);
            EXPECT_TRUE(Render() == Render(true)) << scale;
        }
    }
}

TEST_F(MapRenderer, ANodeWhosePointsLieApartIsRedAtTheSecond) {
    Show(
        MapOfSections("[POLYLINE]\nType=6\nLabel=A\nRoadID=1\nData0=(50,10),(50.5,10.5)\nNod1=1,7,0\n[END]\n"
                      "[POLYLINE]\nType=6\nLabel=B\nRoadID=2\nData0=(50.5,10.5),(51,11)\nNod1=0,7,0\n[END]\n"));
    EXPECT_EQ(Count(0xFF0000), 0);
    ObjectLabelled(g_Map, "B").elements[0].points[0].x = 10.8f;
    EXPECT_EQ(Count(0xFFFF00), 25);
    EXPECT_EQ(Count(0xFF0000), 25);
}

TEST_F(MapRenderer, ATrackIsDrawnEachTimeItComesIntoView) {
    Show(MapOfSections("[POLYLINE]\nType=6\nData0=(50,10),(51,11)\n[END]\n"));
    const rect_t box = g_Map.bbox;
    track_info_t info;
    info.color = HexColor(0x123456);
    info.line_width = 1;
    NewTrack(g_Map, {{5, 50.05f}, {15, 50.05f}, {16, 50.5f}, {15, 50.95f}, {5, 50.95f}}, info).Refresh(g_Map, false);
    g_Map.bbox = box;
    EXPECT_EQ(Count(0x123456), 2 * g_ViewSize.width);
    g_ShowAttachments = false;
    EXPECT_EQ(Count(0x123456), 0);
}

// An export renders its picture band by band. Each band draws only what reaches into its rows, and must still get the
// pixels of the whole picture there: the symbols, wide lines and labels that come in from beyond it, and the same
// choice of labels.
TEST_F(MapRenderer, ABandDrawsOnlyWhatReachesItAndHasThePixelsOfTheWholePicture) {
    Show(LoadSampleMap("map/grid.mp"));
    SetViewScale(g_ViewScale / 3, false);
    const export_frame_t frame = FrameOfArea(g_Map, g_Map.bbox);
    const int height = frame.pixels.height;
    ASSERT_GT(height, 500);
    const auto rows_of = [&](const CImageBuffer& picture, int first, int count) {
        std::vector<color_pixel_t> rows;
        for (int y = first; y < first + count; ++y)
            std::ranges::copy(picture.Row<color_pixel_t>(y), std::back_inserter(rows));
        return rows;
    };
    const std::unique_ptr<CImageBuffer> whole = RenderMapBand(g_Map, frame, 0, height, {});
    ASSERT_TRUE(whole);
    for (const int band_height : {37, 160}) {
        for (int top = 0; top < height; top += band_height) {
            const int rows = std::min(band_height, height - top);
            const std::unique_ptr<CImageBuffer> band = RenderMapBand(g_Map, frame, top, rows, {});
            ASSERT_TRUE(band);
            ASSERT_TRUE(rows_of(*band, 0, rows) == rows_of(*whole, top, rows)) << "rows " << top << " of " << height;
        }
    }

    const canvas_t canvas(g_ViewSize.width, g_ViewSize.height);
    const rect_t visible = g_Map.bbox;
    const rect_t strip{visible.x0, visible.Center().y, visible.x1, visible.Center().y + 10 / g_PixelsPerDegree.y};
    const size_t all = RenderMap(g_Map, {canvas, &canvas}, visible, [](int) {});
    const size_t in_strip = RenderMap(
        g_Map, {canvas, &canvas}, visible, [](int) {}, strip);
    EXPECT_GT(in_strip, 0u);
    EXPECT_LT(in_strip * 3, all);
}
