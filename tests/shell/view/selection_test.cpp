#include "shell/view/selection.h"

#include "core/format.h"
#include "core/out_of_memory.h"
#include "core/types/type_set.h"
#include "formats/gpsdata/gps_items.h"
#include "shell/view/selection_census.h"
#include "shell/view/selection_drag.h"
#include "shell/view/selection_filters.h"
#include "shell/view/view_test.h"
#include "support/allocation_budget.h"

namespace {

// "Road Wood:1 image".
std::string Selected() {
    std::string text;
    for (const selection_item_t& item : g_Selection) {
        text += text.empty() ? "" : " ";
        text += item.object ? item.object->label.CStr() : "image";
        text += item.index == kWholeObject ? "" : Format(":%d", item.index);
    }
    return text;
}

selection_item_t Item(std::string_view label, int index = kWholeObject) {
    return {&ObjectLabelled(g_Map, label), index};
}

class Selection : public CViewTest {
protected:
    Selection() {
        Show(
            "[POI]\nType=0x2a00\nLabel=Кафе\nData0=(50.9,10.1)\n[END]\n"
            "[POLYLINE]\nType=6\nLabel=Road\nData0=(50,10),(51,11)\n[END]\n"
            "[POLYLINE]\nType=6\nLabel=Coarse\nData1=(50.1,10.7),(50.1,10.9)\n[END]\n"
            "[POLYGON]\nType=6\nLabel=Wood\nData0=(50,10.6),(50,10.7),(50.2,10.7)\n"
            "Data0=(50,10.8),(50,10.9),(50.2,10.9)\n[END]\n");
        SetCurrentLevel(0);
        Name(NewWaypoint(g_Map, {10.2f, 50.8f}, {}, {}), "Mark");
        Name(NewTrack(g_Map, {{10.3f, 50.8f}, {10.4f, 50.8f}}, {}, {}), "Roadtrip");
    }

    static void Name(rgn_t& object, const char* label) {
        object.label = label;
        object.Refresh(g_Map, false);
    }
};

TEST_F(Selection, RubberBandTakesWhatIsDrawnAndTouchedOnce) {
    SelectInRect({10.55f, 49.9f, 11, 50.3f}, false, false);
    EXPECT_EQ(Selected(), "Wood") << "the road's box is touched, but not its line";
    SelectInRect({10, 49.9f, 11, 51}, true, false);
    EXPECT_EQ(Selected(), "Wood Road Roadtrip Кафе Mark");
    g_ShowAttachments = false;
    SelectInRect({10, 49.9f, 11, 51}, false, true);
    EXPECT_EQ(Selected(), "Wood:0 Wood:1 Road:0 Кафе:0");
    g_ShowAttachments = true;
}

TEST_F(Selection, ClicksGoThroughTheStack) {
    const selection_t stack = {Item("Кафе"), Item("Road"), Item("Wood")};
    for (const char* expected : {"Кафе", "Road", "Wood", "Кафе"}) {
        SelectByClick(stack, false);
        EXPECT_EQ(Selected(), expected);
    }
    for (const char* expected : {"", "Кафе"}) {
        SelectByClick({Item("Кафе")}, false);
        EXPECT_EQ(Selected(), expected);
    }
}

TEST_F(Selection, EachGestureTreatsTheSelectionInItsWay) {
    const selection_t inside = {Item("Road"), Item("Wood")};
    const selection_t outside = {Item("Кафе")};
    const struct {
        void (*select)(const selection_t&, bool);
        selection_t hits;
        bool add;
        const char* expected;
    } cases[] = {
        {SelectByClick, {}, true, "Road Mark"},      {SelectByClick, {}, false, ""},
        {SelectByClick, inside, true, "Mark"},       {SelectByClick, outside, true, "Road Mark Кафе"},
        {SelectForDrag, inside, false, "Road Mark"}, {SelectForDrag, inside, true, "Road Mark"},
        {SelectForDrag, outside, false, "Кафе"},     {SelectForDrag, outside, true, "Road Mark Кафе"},
        {SelectForMenu, inside, false, "Road Mark"}, {SelectForMenu, inside, true, "Mark"},
        {SelectForMenu, outside, false, "Кафе"},     {SelectForMenu, {}, false, ""},
    };
    for (const auto& row : cases) {
        g_Selection = {Item("Road"), Item("Mark")};
        row.select(row.hits, row.add);
        EXPECT_EQ(Selected(), row.expected) << "case " << &row - cases;
    }
}

TEST_F(Selection, APointSelectsOrToggles) {
    const pixel_t wood = MapToView({10.89f, 50.05f});
    EXPECT_TRUE(SelectAtPoint(wood.x, wood.y, false, false, true));
    EXPECT_TRUE(SelectAtPoint(wood.x, wood.y, false, false, true));
    EXPECT_FALSE(SelectAtPoint(0, 0, true, false, true));
    EXPECT_TRUE(SelectAtPoint(wood.x, wood.y, true, true, true));
    EXPECT_EQ(Selected(), "Wood Wood:1");
    EXPECT_FALSE(SelectAtPoint(wood.x, wood.y, true, false, true));
    EXPECT_EQ(Selected(), "Wood:1");
    EXPECT_TRUE(IsOnePieceOfManySelected());
    EXPECT_FALSE(SelectAtPoint(0, 0, false, false, true));
    EXPECT_EQ(Selected(), "");
}

TEST_F(Selection, AllOfAKind) {
    Name(NewRoute(g_Map, {{10.3f, 50.7f}, {10.4f, 50.7f}}, {}, {}), "Route");
    Item("Coarse").object->SetFlag(kRgnDeleted);
    SelectAllOfKind(true, false, false);
    EXPECT_EQ(Selected(), "Кафе Road Wood");
    SelectAllOfKind(false, true, true);
    EXPECT_EQ(Selected(), "Mark Roadtrip");
}

// Two waypoints among many objects, deleted ones too, hold room for two entries, and that is what a failure names.
TEST_F(Selection, AllOfAKindTakesRoomForWhatItSelects) {
    for (int i = 0; i < 1000; ++i)
        g_Map.NewRgn(kPoint).SetFlag(kRgnDeleted, i % 2 == 0);
    Name(NewWaypoint(g_Map, {10.3f, 50.8f}, {}, {}), "Pit");
    SelectAllOfKind(false, false, true);
    EXPECT_EQ(Selected(), "Mark Pit");
    EXPECT_EQ(g_Selection.capacity(), 2u);

    g_Selection = {Item("Road")};
    try {
        const allocation_budget_t budget(0);
        SelectAllOfKind(false, false, true);
        ADD_FAILURE() << "nothing ran out";
    } catch (const COutOfMemory& error) {
        EXPECT_DOUBLE_EQ(error.RequestedMegabytes(), 2.0 * sizeof(selection_item_t) / (1 << 20));
    }
    EXPECT_EQ(Selected(), "Road");
}

TEST_F(Selection, TypeFilterKnowsTheKindAndSelectsNothingTwice) {
    g_TestHost.settings = {{"FilterKind", -1}, {"FilterType", 6}};
    CTypeFilter filter;
    EXPECT_EQ(filter.kind, kPoint);
    filter.kind = kPolyline;
    filter.Store();
    g_Selection = {Item("Coarse")};
    SelectByFilter(filter);
    SelectByFilter(CTypeFilter());
    EXPECT_EQ(Selected(), "Coarse Road");
}

TEST_F(Selection, TypeFilterNamesTheRecordOfItsCode) {
    const auto kind_names = std::exchange(g_TypeKindNames, {"point", "polyline", "polygon"});
    const struct {
        uint16_t code;
        const char* text;
    } cases[] = {{0x2a00, "Dining (0x2a00, point)"}, {0x7f7f, "unknown (0x7f7f, point)"}};
    for (const auto& [code, text] : cases) {
        CTypeFilter filter;
        filter.kind = kPoint;
        filter.type = code;
        EXPECT_EQ(filter.DescribeType(), text);
    }
    g_TypeKindNames = kind_names;
}

TEST_F(Selection, LabelFilterFindsPiecesOfMapLabels) {
    const struct {
        const char* pattern;
        bool case_sensitive;
        const char* expected;
    } cases[] = {{"rOA", false, "Road"}, {"rOA", true, ""}, {"oa", true, "Road Coarse"}, {"кАФ", false, "Кафе"}};
    CLabelFilter filter;
    for (const auto& [pattern, case_sensitive, expected] : cases) {
        g_Selection.clear();
        filter.SetPattern(pattern);
        filter.case_sensitive = case_sensitive;
        SelectByFilter(filter);
        EXPECT_EQ(Selected(), expected) << pattern;
    }
    g_Selection = {Item("Кафе"), {.image = &g_Map.images.emplace_back()}, Item("Wood", 1)};
    filter.SetPattern("o");
    filter.in_selection_only = true;
    SelectByFilter(filter);
    EXPECT_EQ(Selected(), "Wood:1");
}

TEST_F(Selection, ADragGoesByWholeGridUnits) {
    g_OptionSnapToGrid = true;
    SetCurrentLevel(2);
    SetViewScale(2, false);
    constexpr float kUnit = 360.0f / (1 << 20);
    EXPECT_EQ(DragOffsetInDegrees({3, -3}), point_t());
    EXPECT_EQ(DragOffsetInDegrees({12, 40}), (point_t{kUnit, -2 * kUnit}));
    EXPECT_EQ(DragOffsetInPixels({0, 40}), (pixel_t{0, RoundToInt(2 * kUnit * g_PixelsPerDegree.y)}));
}

}  // namespace
