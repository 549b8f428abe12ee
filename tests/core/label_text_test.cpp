#include "core/label_text.h"

#include <gtest/gtest.h>

#include "core/map.h"
#include "core/types/type_set.h"

TEST(LabelText, TellsWhatTheSixBitCodingCanHold) {
    for (const char* label : {"", "Main St. 5", "~[0x2a]M1", "A~[0x1B2c]B", "!#$%&()*+-./:;<=>?[]^_@\"',\\`"})
        EXPECT_TRUE(IsLabel6BitCodable(label)) << label;
    for (const char* label : {"~", "~[0x2]", "~[0x123]", "~[0x2a", "~[0x2g]", "Москва", "a|b", "{", "a\tb"})
        EXPECT_FALSE(IsLabel6BitCodable(label)) << label;
}

TEST(LabelText, PhonesHaveOnlyDigitsBlanksAndHyphens) {
    EXPECT_TRUE(IsValidPhone(""));
    EXPECT_TRUE(IsValidPhone("8 495-123"));
    EXPECT_FALSE(IsValidPhone("+7 495"));
}

TEST(LabelText, DisplayNameDropsTheLeadingAndTheFirstHiddenCode) {
    const struct {
        const char* label;
        std::string shown;
    } cases[] = {
        {"~[0x2a]Pub", "Pub"},
        {"~[0x2a]", "~[0x2a]"},
        {"~[0x2aPub", "~[0x2aPub"},
        {"Big~[0x1E]River", "Big River"},
        {"A~[0x1f]B~[0x1e]C", "A B~[0x1e]C"},
        {"A~[0x1b]~[0x2c]~[0x05]B", "AB"},
        {"A~[0x1b]B~[0x1b2b]C", "A~[0x1b]BC"},
        {"End~[0x1f]", "End "},
    };
    map_t map;
    rgn_t& object = map.NewRgn(kPoint);
    EXPECT_EQ(RgnDisplayName(object), "");
    object.SetType(g_GarminTypeSet, 0x4500, kPoint);
    EXPECT_EQ(RgnDisplayName(object), "Restaurant");
    for (const auto& [label, shown] : cases) {
        object.label = label;
        EXPECT_EQ(RgnDisplayName(object), shown + " (Restaurant)");
    }
}

TEST(LabelText, GpsItemsWithoutATypeAreNamedByWhatTheyAre) {
    map_t map;
    const auto name_of = [&](rgn_kind_t kind, uint8_t flag) {
        rgn_t& object = map.NewRgn(kind);
        object.SetFlag(flag);
        return RgnDisplayName(object);
    };
    EXPECT_EQ(name_of(kPoint, kRgnGpsItem), "Waypoint");
    EXPECT_EQ(name_of(kPolyline, kRgnGpsItem), "Track");
    EXPECT_EQ(name_of(kPolyline, kRgnGpsRoute), "Route");
}
