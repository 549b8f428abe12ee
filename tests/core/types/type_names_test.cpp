#include "core/types/type_names.h"

#include <gtest/gtest.h>

#include "core/log.h"
#include "core/types/type_set.h"

namespace {

const std::string kGarminHead = ".TYPESET garmin\n.LANGID 1049\n";

class TypeNames : public testing::Test {
protected:
    void TearDown() override {
        for (type_set_t* set : g_TypeSets) {
            for (rgn_type_t& type : set->types)
                type.local_name.clear();
        }
        g_HaveTypeNames = false;
        ClearLog();
    }

    static void Read(const std::string& lines) { ReadTypeNameFile({"n.dat", ".imgtypes\n" + lines}); }
    static std::string Bank(const type_set_t& set = g_GarminTypeSet) { return set.FindType(0x2F06, kPoint).local_name; }
};

TEST_F(TypeNames, NameTypesRangesAndTheGenericRecord) {
    Read(kGarminHead + "; note\n\n.UNKNOWN  Иное\r\n.POINT\n 12038\tБанк \r\n0x4405 АЗС\n.polygon\n0x50 Лес");
    EXPECT_EQ(GetLogText(), "");
    EXPECT_EQ(Bank(), "Банк");
    EXPECT_EQ(g_GarminTypeSet.FindType(0x4400, kPoint).local_name, "АЗС");
    EXPECT_EQ(g_GarminTypeSet.FindType(0x50, kPolygon).local_name, "Лес");
    EXPECT_EQ(g_GarminTypeSet.Generic().local_name, "Иное");
    EXPECT_TRUE(g_HaveTypeNames);
    EXPECT_EQ(g_TypeNamesLanguage, "Language 0419");
}

TEST_F(TypeNames, AnExtendingSetInheritsWhatItDoesNotName) {
    Read(kGarminHead + ".UNKNOWN Иное\n.POINT\n0x2f06 Банк\n0x2f05 Почта");
    Read(".TYPESET Russa\n.EXTENDS Garmin\n.LANGID 2073\n.POINT\n0x2f06 Касса");
    EXPECT_EQ(Bank(g_RussaTypeSet), "Касса");
    EXPECT_EQ(g_RussaTypeSet.FindType(0x2F05, kPoint).local_name, "Почта");
    EXPECT_EQ(g_RussaTypeSet.FindType(0xF001, kPoint).local_name, "");
}

TEST_F(TypeNames, AFaultIsLoggedAndSkipsTheLineOrEndsTheFile) {
    const struct {
        std::string lines;
        std::string warning;
        bool goes_on;
    } cases[] = {
        {".TYPESET Garmin\n.LANGID 1033", "", false},
        {".TYPESET Null", "Unexpected value of .TYPESET in n.dat", false},
        {kGarminHead + ".EXTENDS Foo", "Unexpected value of .EXTENDS in n.dat", false},
        {".LANGID ru", "Can't parse value of .LANGID in n.dat", false},
        {".LANGID 1049", "Missed '.TYPESET' keyword in n.dat", false},
        {".TYPESET Garmin", "Missed '.LANGID' keyword in n.dat", false},
        {kGarminHead + ".LANGID 1049", "Duplicated .LANGID in n.dat", true},
        {kGarminHead + ".COLOR", "Unknown definition in n.dat", true},
        {kGarminHead + ".POINT\n0x2f06 Old", "Duplicated type точка 0x2F06 (12038) in n.dat.", true},
        {kGarminHead + "0x2f06 No kind", "Unknown type ? 0x2F06 (12038) in n.dat.", true},
        {kGarminHead + ".POLYLINE\nNo code", "Unknown type полилиния 0x0 (0) in n.dat.", true},
        {kGarminHead + ".POLYLINE\n0x10000 Large", "Unknown type полилиния 0x10000 (65536) in n.dat.", true},
        {kGarminHead + ".POLYLINE\n0x100000000 Huge", "Unknown type полилиния", true},
    };
    for (const auto& [lines, warning, goes_on] : cases) {
        SCOPED_TRACE(lines);
        Read(lines + "\n.POINT\n0x2f06 Банк");
        EXPECT_EQ(GetLogWarningCount(), warning.empty() ? 0u : 1u);
        EXPECT_NE(GetLogText().find(warning), std::string::npos) << GetLogText();
        EXPECT_EQ(Bank(), goes_on ? "Банк" : "");
        EXPECT_EQ(g_HaveTypeNames, goes_on);
        EXPECT_EQ(g_GarminTypeSet.FindType(0, kPolyline).local_name, "");
        TearDown();
    }
}

}  // namespace
