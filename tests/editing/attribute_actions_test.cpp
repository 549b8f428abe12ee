#include "editing/attribute_actions.h"

#include <gtest/gtest.h>

#include "core/label_text.h"
#include "editing/label_edit.h"
#include "editing/undo.h"
#include "support/test_host.h"
#include "support/test_maps.h"

TEST(AttributeActions, EachSetsItsOwnKey) {
    g_Map = LoadSampleMap("map/town.mp");
    const struct {
        void (*edit)(rgn_t&);
        const char* verb;
        const char* line;
    } cases[] = {
        {[](rgn_t& o) { SetObjectEndLevel(o, 256); }, "set end level for", "EndLevel=9\n"},
        {[](rgn_t& o) { SetObjectComment(o, "dry"); }, "change comment", ";dry\n"},
        {[](rgn_t& o) { SetDirIndicator(o, true); }, "set direction for", "Ручей\nDirIndicator=1\n"},
        {[](rgn_t& o) { SetIndexedCity(o, true); }, "change indexed city", "Ручей\nCity=Y\n"},
        {[](rgn_t& o) { SetDontFind(o, true); }, "find on/off", "DontFind=Y\n"},
        {[](rgn_t& o) { SetObjectHouseNumber(o, "7a"); }, "change number for", "HouseNumber=7a\n"},
        {[](rgn_t& o) { SetObjectStreet(o, "High"); }, "change street for", "StreetDesc=High\n"},
        {[](rgn_t& o) { SetObjectDescription(o, "Exit"); }, "change description for", "StreetDesc=Exit\n"},
        {[](rgn_t& o) { SetObjectPhone(o, "112"); }, "change phone for", "Phone=112\n"},
        {[](rgn_t& o) { SetObjectExtraText(o, "Depth=2\r\n"); }, "change extra for", "\nDepth=2\n"},
    };
    rgn_t& stream = ObjectLabelled(g_Map, "Ручей");
    for (const auto& [edit, verb, line] : cases) {
        edit(stream);
        EXPECT_TRUE(stream.HasFlag(kRgnModified));
        EXPECT_EQ(g_UndoList.back()->GetName(), std::string(verb) + " [" + RgnDisplayName(stream) + "]");
        map_t copy;
        copy.CopyFrom(g_Map);
        EXPECT_PRED2(Contains, SavedSections(copy), line);
        UndoLastAction();
    }
}

TEST(AttributeActions, AnExtraChangeKeepsTheNameItHadWhenItWasMade) {
    g_Map = LoadSampleMap("map/town.mp");
    rgn_t& stream = ObjectLabelled(g_Map, "Ручей");
    const std::string before = RgnDisplayName(stream);
    SetObjectPhone(stream, "112");
    SetObjectComment(stream, "dry");
    RenameObject(stream, "Brook");
    ASSERT_EQ(g_UndoList.size(), 3u);
    EXPECT_EQ(g_UndoList[0]->GetName(), "change phone for [" + before + "]");
    EXPECT_EQ(g_UndoList[1]->GetName(), "change comment [" + RgnDisplayName(stream) + "]");
}

TEST(LabelEdit, BoxFitsTheLabelAndTheView) {
    const struct {
        uint8_t cells, height;
        pixel_t anchor, corner;
        pixel_size_t size;
    } cases[] = {{3, 0, {10, 20}, {10, 20}, {50, 14}},
                 {4, 13, {-5, -5}, {0, 0}, {52, 15}},
                 {22, 13, {390, 295}, {204, 285}, {196, 15}},
                 {23, 13, {10, 20}, {10, 20}, {200, 15}}};
    for (const auto& [cells, height, anchor, corner, size] : cases) {
        rgn_t object;
        object.label_width = cells;
        object.label_height = height;
        const label_box_t box = LabelEditBox(object, anchor, {400, 300});
        EXPECT_TRUE(box.corner == corner && box.size == size) << int{cells};
    }
}

TEST(LabelEdit, RenamesOnlyTheObjectItWasOpenedOn) {
    g_Map = LoadSampleMap("map/town.mp");
    rgn_t& shop = ObjectLabelled(g_Map, "Аптека");
    g_Selection = {{&shop}};
    ASSERT_EQ(BeginLabelEdit(), &shop);
    FinishLabelEdit(&shop, "Аптека");
    g_Selection = {{&ObjectLabelled(g_Map, "Ручей")}};
    FinishLabelEdit(&shop, "Shop");
    g_Selection = {{&shop}};
    g_Map.header.LblCoding = kLabelCoding6Bit;
    FinishLabelEdit(&shop, "Лавка");
    EXPECT_EQ(g_TestHost.boxes.size(), 1u);
    EXPECT_FALSE(CanUndo());

    FinishLabelEdit(&shop, "Shop");
    EXPECT_EQ(shop.label, "Shop");
}
