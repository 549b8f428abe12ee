#include "shell/view/snapper.h"

#include "core/types/type_set.h"
#include "shell/view/snap_options.h"
#include "shell/view/view_test.h"
#include "support/built_maps.h"

namespace {

// Everything is placed, and judged, in pixels. At this latitude a degree is far narrower than it is high.
class Snapping : public CViewTest {
protected:
    Snapping() {
        Show("[POLYLINE]\nType=6\nData0=(60,10),(60,12)\n[END]\n[POI]\nType=0x2f06\nData0=(61,12)\n[END]\n");
        // Closer, so that what is added lies within the map's box, from which the view counts.
        SetViewScale(g_ViewScale / 2, false);
        SetCurrentLevel(0);
        Line({{100, 100}, {300, 100}});
        Line({{140, 60}, {140, 200}});
        Line({{400, 100}, {460, 180}});
        AddPolygon(g_Map, Points({{200, 300}, {300, 300}, {300, 400}, {200, 400}})).Refresh(g_Map, true);
        AddPoint(g_Map, ViewToMap(205, 101)).Refresh(g_Map, false);
    }
    ~Snapping() override { g_SnapOptions = kDefaultSnapOptions; }

    static std::vector<point_t> Points(std::initializer_list<pixel_t> pixels) {
        std::vector<point_t> points;
        for (const auto [x, y] : pixels)
            points.push_back(ViewToMap(x, y));
        return points;
    }

    static rgn_t& Line(std::initializer_list<pixel_t> pixels) {
        rgn_t& line = AddLine(g_Map, Points(pixels));
        line.Refresh(g_Map, false);
        return line;
    }

    std::pair<int, int> Follow(pixel_t mouse, snap_keys_t keys = {}, const edited_line_t& line = {}) {
        const pixel_t at = MapToView(snapper_.Follow(line, mouse, keys));
        return {at.x, at.y};
    }

    snapper_t snapper_;
};

struct snap_case_t {
    const char* what;
    int options;
    pixel_t mouse;
    std::pair<int, int> result;
    int kind;
    size_t guides = 0;
};

}  // namespace

TEST_F(Snapping, EachKindOfPlaceAttracts) {
    const std::vector<point_t> drawn = Points({{260, 20}});
    const snap_case_t cases[] = {
        {"vertex", kDefaultSnapOptions, {103, 100}, {100, 100}, soEnd},
        {"corner of a ring, from outside", kDefaultSnapOptions, {197, 297}, {200, 300}, soEnd},
        {"nearer midpoint", kDefaultSnapOptions, {202, 100}, {200, 100}, soMid},
        {"nearer point object", kDefaultSnapOptions, {204, 100}, {205, 101}, soEnd},
        {"far end of the edge", soEnd, {260, 102}, {300, 100}, soEnd},
        {"closing edge", soMid, {202, 340}, {200, 350}, soMid},
        {"crossing", kDefaultSnapOptions, {143, 103}, {140, 100}, soInt},
        {"perpendicular", soNrm, {250, 103}, {260, 100}, soNrm, 1},
        {"perpendicular beyond a slanted edge", soNrm, {430, 140}, {311, -18}, soNrm, 1},
        {"nearest point", soNear | soMid, {190, 104}, {190, 100}, soNear},
        {"vertex beats a nearer nearest point", soNear | soEnd, {209, 102}, {205, 101}, soEnd},
        {"too far", kDefaultSnapOptions, {260, 111}, {260, 111}, 0},
        {"not asked for", soInt, {103, 100}, {103, 100}, 0},
    };
    for (const auto& [what, options, mouse, result, kind, guides] : cases) {
        g_SnapOptions = options;
        EXPECT_EQ(Follow(mouse, {}, {.points = drawn, .index = 1}), result) << what;
        EXPECT_EQ(snapper_.Result().kind, kind) << what;
        EXPECT_EQ(snapper_.Result().guides.size(), guides) << what;
    }
}

TEST_F(Snapping, GuideLinesRunThroughMarkers) {
    snapper_.AddMarker(ViewToMap(460, 180), {});
    snapper_.AddMarker(ViewToMap(140, 200), {});
    snapper_.AddMarker(ViewToMap(240, 250), {});
    constexpr int kGuideCrossing = kGuideLineOptions | soInt;
    // The mouse is looked up one row higher than it is drawn, which shows on the slanted guides.
    const snap_case_t cases[] = {
        {"horizontal", soGuideLineHorz, {600, 185}, {600, 180}, soGuideLineHorz | soNear, 1},
        {"vertical", soGuideLineVert, {467, 401}, {460, 400}, soGuideLineVert | soNear, 1},
        {"beside the vertical", soGuideLineVert, {469, 400}, {469, 400}, 0},
        {"along the edge", soGuideLineExt, {524, 258}, {520, 260}, soGuideLineExt | soNear, 1},
        {"across the edge", soGuideLineNorm, {543, 125}, {540, 120}, soGuideLineNorm | soNear, 1},
        {"two guides", soGuideLineHorz | soGuideLineVert, {463, 203}, {460, 200}, kGuideCrossing, 2},
        {"guide and edge", soGuideLineVert | soInt, {243, 103}, {240, 100}, kGuideCrossing, 1},
    };
    for (const auto& [what, options, mouse, result, kind, guides] : cases) {
        g_SnapOptions = options;
        EXPECT_EQ(Follow(mouse), result) << what;
        EXPECT_EQ(snapper_.Result().kind, kind) << what;
        EXPECT_EQ(snapper_.Result().guides.size(), guides) << what;
    }
}

TEST_F(Snapping, ControlReversesTheOptionAndTheGridAlwaysHolds) {
    for (const bool stick : {true, false}) {
        g_OptionStick = stick;
        EXPECT_EQ(Follow({103, 100}, {.control = !stick}), std::pair(100, 100));
        EXPECT_EQ(Follow({103, 100}, {.control = stick}), std::pair(103, 100));
        EXPECT_EQ(snapper_.Result().kind, 0);
    }
    g_OptionSnapToGrid = true;
    for (const bool control : {true, false}) {
        point_t expected = ViewToMap(control ? 100 : 103, 100);
        g_Map.type_set->RoundPoint(g_Map.levels, 3, expected);
        EXPECT_EQ(snapper_.Follow({.level = 3}, {103, 100}, {.control = control}), expected);
        EXPECT_EQ(snapper_.Follow({.level = 4}, {103, 100}, {.control = control}), ViewToMap(103, 100));
    }
}

TEST_F(Snapping, TheEditedLineWinsATieAndTheRestOfItsObjectIsIgnored) {
    const rgn_t& edited = Line({{106, 100}, {106, 20}});
    EXPECT_EQ(Follow({103, 100}, {}, {.points = edited.elements[0].points, .object = &edited}), std::pair(106, 100));
    EXPECT_EQ(Follow({105, 100}, {}, {.object = &edited}), std::pair(100, 100));
}

TEST_F(Snapping, HoveringWithShiftTogglesAMarkerOncePerVisit) {
    const struct {
        pixel_t mouse;
        size_t markers;
    } path[] = {{{301, 301}, 1}, {{302, 301}, 1}, {{320, 320}, 1}, {{301, 301}, 0},
                {{302, 301}, 0}, {{320, 320}, 0}, {{301, 301}, 1}};
    for (const auto& [mouse, markers] : path) {
        Follow(mouse, {.shift = true});
        EXPECT_EQ(snapper_.Markers().size(), markers) << mouse.x;
    }
}

TEST_F(Snapping, AMarkerKnowsTheEdgesThatMeetAtIt) {
    const std::vector<point_t> drawn = Points({{150, 250}, {200, 300}, {200, 300}, {300, 300}});
    snapper_.AutoMark(drawn[1], {drawn});
    EXPECT_TRUE(snapper_.Markers().empty());

    ToggleSnapOption(soAutoMarking);
    snapper_.AutoMark(drawn[1], {drawn});
    EXPECT_EQ(snapper_.Markers().at(0).neighbours, Points({{150, 250}, {200, 400}, {300, 300}}));
    snapper_.RefreshMarkers({});
    EXPECT_EQ(snapper_.Markers().at(0).neighbours, Points({{200, 400}, {300, 300}}));
    snapper_.RemoveMarkerAt(drawn[1]);
    EXPECT_TRUE(snapper_.Markers().empty());
}

TEST_F(Snapping, TheNearestPointOptionDoesNotSurviveARestart) {
    ToggleSnapOption(soNear);
    ToggleSnapOption(soMid);
    LoadSnapOptions();
    EXPECT_EQ(g_SnapOptions, soEnd | soInt);
}

TEST(ClipLineToRect, KeepsWhatLiesBetweenTheSides) {
    const rect_t rect = {0, 0, 4, 2};
    EXPECT_EQ(ClipLineToRect({{9, 1}, {10, 1}}, rect), guide_line_t({{0, 1}, {4, 1}}));
    EXPECT_EQ(ClipLineToRect({{3, 7}, {3, 8}}, rect), guide_line_t({{3, 2}, {3, 0}}));
    EXPECT_EQ(ClipLineToRect({{-2, 3}, {-4, 4}}, rect), guide_line_t({{0, 2}, {4, 0}}));
    EXPECT_EQ(ClipLineToRect({{-1, 1}, {1, 3}}, rect), std::nullopt) << "touches a corner";
    EXPECT_EQ(ClipLineToRect({{5, 0}, {5, 1}}, rect), std::nullopt);
}
