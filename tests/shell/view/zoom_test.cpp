#include "shell/view/mini_map_layout.h"
#include "shell/view/scroll_bars.h"
#include "shell/view/view_test.h"

using Zoom = CViewTest;
using Scroll = CViewTest;
using MiniMap = CViewTest;

namespace {

bool IsWithinAPixel(point_t point, int x, int y) {
    return std::abs(MapToViewX(point.x) - x) <= 1 && std::abs(MapToViewY(point.y) - y) <= 1;
}

}  // namespace

TEST_F(Zoom, PixelsCountFromTheSouthWestCornerOfTheMap) {
    ShowSquareDegree();
    g_ViewOffset = {};
    EXPECT_EQ(MapToView({10, 50}), (pixel_t{0, 599}));
    EXPECT_EQ(ViewToMap(0, 599), (point_t{10, 50}));
    // The fit gives the degree of latitude 500 pixels; that of longitude is shorter by cos(50.5).
    EXPECT_EQ(MapToView({11, 51}), (pixel_t{318, 99}));
    EXPECT_NEAR(GetVisibleMapRect().y1, 51.2, 1e-5);
}

TEST_F(Zoom, WholeMapIsCentredInsideItsMargin) {
    ShowSquareDegree();
    EXPECT_NEAR(g_ViewScale, 222.639, 1e-3);
    EXPECT_TRUE(IsWithinAPixel({10.5f, 50.5f}, 400, 300));
    EXPECT_EQ(g_TestHost.redraws, 1);

    g_ViewSize = {101, 600};
    const float in_one_pixel = ScaleToFitMap();
    g_ViewSize = {100, 600};
    EXPECT_FLOAT_EQ(ScaleToFitMap() * 100, in_one_pixel);
}

TEST_F(Zoom, ScalesAreClampedAndRoundedToTwoDigitsOnTheBar) {
    const struct {
        float wanted, scale;
    } cases[] = {{500 / kZoomStep, 425},
                 {425 / kZoomStep, 350},
                 {425 * kZoomStep, 500},
                 {0.001f, 0.075f},
                 {1e9f, 75000},
                 {NAN, 0.075f},
                 {24.99f, 25}};
    for (const auto& [wanted, scale] : cases) {
        SetViewScale(wanted, false);
        EXPECT_EQ(g_ViewScale, scale) << wanted;
    }
    SetViewScale(25.1f, true);
    EXPECT_EQ(g_TestHost.redraws, 0);

    g_DistanceUnit = distance_unit_t::kStatute;
    EXPECT_NEAR(RoundViewScale(1), 210 / (64.372 * 3.28084), 1e-5);
    EXPECT_EQ(RoundViewScale(4.01f), 4);
}

TEST_F(Zoom, ThePointUnderThePixelStays) {
    ShowSquareDegree();
    const point_t point = ViewToMap(130, 450);
    SetViewScaleAt(150, 130, 450, true);
    EXPECT_EQ(g_ViewScale, 150);
    EXPECT_TRUE(IsWithinAPixel(point, 130, 450));
}

TEST_F(Zoom, APlaceGoneToStaysInTheMiddleAtEveryScale) {
    Show("[POLYLINE]\nType=6\nData0=(-60,-170),(70,170)\n[END]\n");
    // An odd side has its middle between two pixels; half a pixel here is 27 km.
    g_ViewSize = {801, 601};
    ZoomToWholeMap();
    const point_t place = {37.6f, 55.75f};
    CenterViewOn(place);
    for (const float scale : {25.f, 7500.f, 0.075f}) {
        SetViewScale(scale, false);
        const point_t middle = GetVisibleMapRect().Center();
        EXPECT_NEAR(middle.x, place.x, 1e-4) << scale;
        EXPECT_NEAR(middle.y, place.y, 1e-4) << scale;
    }
}

TEST_F(Zoom, DegenerateMapsLeaveTheTransformUsable) {
    const rect_t boxes[] = {rect_t(), {0, 0, 1e-30f, 1e-30f}, {-1e30f, -1e30f, 1e30f, 1e30f}, {0, 90, 1, 90}};
    for (const rect_t& box : boxes) {
        g_Map.bbox = box;
        g_Map.x_scale = XScaleAt(box.Center().y);
        ZoomToWholeMap();
        EXPECT_TRUE(g_ViewScale > 0 && std::isfinite(g_ViewScale)) << box.x1;
        EXPECT_TRUE(g_PixelsPerDegree.x > 0 && std::isfinite(g_PixelsPerDegree.x)) << box.x1;
        EXPECT_EQ(MapToViewX(3e38f), kMaxPixel);
    }
}

TEST_F(Zoom, ToTheSelectionAndToOneObject) {
    Show(
        "[POI]\nType=0x2f06\nLabel=P\nData0=(50,10)\n[END]\n"
        "[POLYLINE]\nType=6\nLabel=L\nData0=(50.5,10.5),(50.6,10.6)\nData0=(51,11),(52,12)\n[END]\n");
    const float whole = g_ViewScale;
    g_Selection = {{&ObjectLabelled(g_Map, "P"), 0}};
    ZoomToSelection();
    EXPECT_EQ(g_ViewScale, whole);

    g_Selection = {{&ObjectLabelled(g_Map, "L"), 0}};
    ZoomToSelection();
    EXPECT_NEAR(g_ViewScale, 22.26, 0.01);
    EXPECT_TRUE(IsWithinAPixel({10.55f, 50.55f}, 400, 300));

    SelectAndShowObject(ObjectLabelled(g_Map, "P"));
    EXPECT_EQ(g_ViewScale, 4.5f);  // 0.02 degrees in 500 pixels, rounded.
    EXPECT_TRUE(IsWithinAPixel({10, 50}, 400, 300));
    ASSERT_EQ(g_Selection.size(), 1u);
    EXPECT_TRUE(g_Selection[0].IsSamePiece({&ObjectLabelled(g_Map, "P")}));
}

TEST_F(Scroll, TheOriginStaysNearAMapThatIsLargerThanTheView) {
    g_ViewExtentPx = {2000, 300};
    ScrollViewTo(5000, 5000);
    EXPECT_EQ(g_ViewOriginPx, (pixel_t{1250, 5000}));
    ScrollViewTo(-5000, -5000);
    EXPECT_EQ(g_ViewOriginPx, (pixel_t{-50, -5000}));
    EXPECT_FLOAT_EQ(g_ViewOffset.x * g_PixelsPerDegree.x, -50);
}

TEST_F(Scroll, BarsAndTheirSteps) {
    g_ViewExtentPx = {300, 200};
    EXPECT_EQ(HorizontalScrollBar(-250), (scroll_bar_t{-50, 849, 300, 249}));
    EXPECT_EQ(VerticalScrollBar(-200), (scroll_bar_t{-50, 649, 200, 200}));

    g_ViewExtentPx = {2000, 3000};
    const scroll_bar_t across = HorizontalScrollBar(100);
    const scroll_bar_t upward = VerticalScrollBar(400);
    EXPECT_EQ(across, (scroll_bar_t{-50, 2049, 800, 100}));
    EXPECT_EQ(upward, (scroll_bar_t{-50, 3049, 600, 2000}));

    using enum scroll_request_t;
    const struct {
        scroll_request_t request;
        int dx, dy;
    } cases[] = {{kLineBack, -40, 29}, {kLineForward, 40, -29}, {kPageBack, -150, 299}, {kPageForward, 400, -299},
                 {kThumb, 400, 1500},  {kStart, -150, 2000},    {kEnd, 1150, -450}};
    for (const auto& [request, dx, dy] : cases) {
        EXPECT_EQ(HorizontalScrollDistance(across, request, 500), dx);
        EXPECT_EQ(VerticalScrollDistance(upward, request, 500), dy);
    }
}

TEST_F(MiniMap, PictureHasTheProportionsOfTheMapWithinALimit) {
    const struct {
        pixel_t extent;
        pixel_size_t size;
    } cases[] = {{{700, 350}, {200, 100}}, {{100, 150}, {100, 150}}, {{700, 1}, {600, 100}}, {{0, 500}, {100, 100}}};
    for (const auto& [extent, size] : cases) {
        g_ViewExtentPx = extent;
        EXPECT_EQ(MiniMapPictureSize(), size) << extent.x;
    }
}

TEST_F(MiniMap, FrameAndClickHoldAtAnyZoom) {
    const pixel_size_t picture = {200, 100};
    g_ViewExtentPx = {4000, 2000};
    g_ViewOriginPx = {1000, 200};
    EXPECT_EQ(MiniMapFrame(picture), (mini_map_frame_t{48, 58, 92, 92}));
    EXPECT_EQ(OriginForMiniMapClick(picture, {101, 26}), (pixel_t{1600, 1200}));

    g_ViewExtentPx = {400'000'000, 500};
    g_ViewOriginPx = {300'000'000, -7};
    EXPECT_EQ(MiniMapFrame(picture)->left, 148);
    EXPECT_EQ(OriginForMiniMapClick(picture, {101, 26}), (pixel_t{199'999'600, -7}));

    g_ViewExtentPx = {0, 500};
    EXPECT_FALSE(MiniMapFrame(picture));
    EXPECT_FALSE(OriginForMiniMapClick(picture, {101, 26}));
}
