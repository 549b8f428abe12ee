#include "shell/view/hit_test.h"

#include "shell/view/map_tip_text.h"
#include "shell/view/view_test.h"

namespace {

constexpr point_t kCrossing = {10.5f, 50.5f};

// A lake, a road of one element, a trail of two and a pub, all on kCrossing, under an image. A pixel is 0.002 degrees
// of latitude.
class Hits : public CViewTest {
protected:
    Hits() {
        Show(
            "[POI]\nType=0x2f06\nLabel=Pub\nData0=(50.5,10.5)\n[END]\n"
            "[POLYLINE]\nType=6\nLabel=Road\nData0=(50.5,10.2),(50.5,10.8)\n[END]\n"
            "[POLYLINE]\nType=6\nLabel=Trail\nData0=(50.2,10.5),(50.8,10.5)\nData0=(50.4,10.4),(50.6,10.6)\n[END]\n"
            "[POLYGON]\nType=0x3c\nLabel=Lake\nData0=(50,10),(51,10),(51,11),(50,11)\n[END]\n");
        SetCurrentLevel(0);
        image_t& image = g_Map.images.emplace_back();
        image.path = "scan.bmp";
        image.bounds = {9, 49, 12, 52};
    }

    static std::string Name(const selection_item_t& item) {
        if (!item.object)
            return item.image ? "image" : "";
        return item.object->label.CStr() + (item.index == kWholeObject ? "" : std::to_string(item.index));
    }

    static selection_t Find(point_t point, hit_mode_t mode) {
        return FindObjectsNear(g_Map, point, nullptr, mode, kHitTolerancePx);
    }

    static std::string Names(hit_mode_t mode) {
        std::string names;
        for (const selection_item_t& item : Find(kCrossing, mode))
            names += Name(item) + " ";
        return names;
    }
};

}  // namespace

TEST_F(Hits, TheTopmostWins) {
    const struct {
        point_t point;
        const char* name;
    } cases[] = {{kCrossing, "Pub0"},          {{10.3f, 50.507f}, "Road0"}, {{10.3f, 50.509f}, "Lake0"},
                 {{10.511f, 50.7f}, "Trail0"}, {{9.5f, 50}, "image"},       {{8, 50}, ""}};
    for (const auto& [point, name] : cases)
        EXPECT_EQ(Name(HitTest(g_Map, point, nullptr)), name);
    EXPECT_EQ(Name(HitTest(g_Map, kCrossing, &ObjectLabelled(g_Map, "Pub"))), "Trail1");
    EXPECT_EQ(HitTest(g_Map, {10.3f, 50.507f}, nullptr).hit_point.y, 50.5f);
    EXPECT_EQ(HitTest(g_Map, {10.3f, 50.9f}, nullptr).hit_point, (point_t{10.3f, 50.9f}));
}

TEST_F(Hits, EachModeListsItsOwnItems) {
    EXPECT_EQ(Names(hit_mode_t::kPieces), "Pub0 Trail0 Trail1 Road0 Lake0 image ");
    EXPECT_EQ(Names(hit_mode_t::kObjectsAndPieces), "Pub Pub0 Trail Trail0 Trail1 Road Lake image ");
    EXPECT_EQ(Names(hit_mode_t::kElementsOfGroups), "Trail0 Trail1 ");
}

TEST_F(Hits, WhatIsNotDrawnIsNotHit) {
    ObjectLabelled(g_Map, "Trail").elements[0].deleted = true;
    ObjectLabelled(g_Map, "Road").SetFlag(kRgnDeleted);
    ObjectLabelled(g_Map, "Pub").SetFlag(kRgnGpsItem);
    EXPECT_EQ(Names(hit_mode_t::kPieces), "Pub0 Trail1 Lake0 image ");
    SetCurrentLevel(1);
    EXPECT_EQ(Names(hit_mode_t::kPieces), "Pub0 image ");
    g_ShowAttachments = false;
    EXPECT_EQ(Names(hit_mode_t::kPieces), "");
}

TEST_F(Hits, ThereAreNoneDuringALoad) {
    EXPECT_EQ(Name(HitTestView(400, 300, nullptr)), "Pub0");
    g_Busy = true;
    EXPECT_TRUE(HitTestView(400, 300, nullptr).IsEmpty());
    EXPECT_TRUE(HitTestViewAll(400, 300, nullptr, hit_mode_t::kPieces, kHitTolerancePx).empty());
    g_Busy = false;
}

TEST_F(Hits, TheTipNamesEachThingOnce) {
    g_MapTipFlags.type = g_MapTipFlags.length_or_area = false;
    g_Selection = {{&ObjectLabelled(g_Map, "Road")}, {&ObjectLabelled(g_Map, "Trail"), 1}};
    const selection_t hits = Find(kCrossing, hit_mode_t::kObjectsAndPieces);
    EXPECT_EQ(DescribeHits(hits), "Pub\r\nTrail\r\nRoad *\r\nLake");
    g_TransparentPolygons = true;
    EXPECT_EQ(DescribeHits(hits), "Pub\r\nTrail\r\nRoad *\r\nLake\r\nscan.bmp");
}

TEST_F(Hits, TheTipTellsTypeAddressAndSize) {
    country_t country{{"Russia"}, "RU"};
    region_t region{{"Tver region"}, "", &country};
    city_t city{{"Tver"}, &region};
    zip_t zip{{"170000"}};
    rgn_t& pub = ObjectLabelled(g_Map, "Pub");
    pub.GetExtra() = {.city = &city, .house_number = "5", .street_desc = "Main St", .phone = "12-34", .zip = &zip};
    pub.label = "~[0x2a]Pub";
    pub.comment = "closed";
    EXPECT_EQ(BuildMapTipText(pub), "Pub (Bank/ATM) 5, Main St Tver, Tver region, RU 170000 12-34");
    g_MapTipFlags = {.type = false, .street_and_number = false, .zip = false, .phone = false, .comment = true};
    city.deleted = true;
    EXPECT_EQ(BuildMapTipText(pub), "Pub closed");

    EXPECT_EQ(BuildMapTipText(ObjectLabelled(g_Map, "Road")), "Road (42.41 км)");
    rgn_t& lake = ObjectLabelled(g_Map, "Lake");
    lake.elements.push_back({.points = {{10, 50}, {11, 50}, {11, 51}}, .bbox = lake.bbox, .hole = true});
    EXPECT_EQ(BuildMapTipText(lake), "Lake (3 926 кв км)");
}

TEST_F(Hits, TheTipMeasuresTheCopyOfOneLevel) {
    Show(
        "[IMG ID]\nLevels=4\nLevel0=24\nLevel1=22\nLevel2=20\nLevel3=18\n[END-IMG ID]\n"
        "[POLYLINE]\nType=6\nLabel=Road\nData0=(50.5,10.2),(50.5,10.8)\n"
        "Data1=(50.5,10.2),(50.5,10.5)\nData2=(50.5,10.2),(50.5,10.5)\n[END]\n"
        "[POLYLINE]\nType=6\nLabel=Path\nData1=(50.5,10.2),(50.5,10.5)\nData2=(50.5,10.2),(50.5,10.8)\n[END]\n"
        "[POLYGON]\nType=0x3c\nLabel=Lake\nData0=(50,10),(51,10),(51,11),(50,11)\n"
        "Data0=(50.2,10.2),(50.8,10.2),(50.8,10.8),(50.2,10.8)\nData1=(50,10),(51,10),(51,11),(50,11)\n[END]\n");
    g_MapTipFlags.type = false;
    const struct {
        int level;
        const char* label;
        const char* text;
    } cases[] = {{0, "Road", "Road (42.41 км)"}, {1, "Road", "Road (21.20 км)"},    {0, "Path", "Path (21.20 км)"},
                 {2, "Path", "Path (42.41 км)"}, {3, "Lake", "Lake (5 026 кв км)"}, {1, "Lake", "Lake (7 853 кв км)"}};
    for (const auto& [level, label, text] : cases) {
        SetCurrentLevel(level);
        EXPECT_EQ(BuildMapTipText(ObjectLabelled(g_Map, label)), text) << level;
    }
}
