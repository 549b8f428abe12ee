#include "core/units.h"

#include <gtest/gtest.h>

#include "core/text_scan.h"
#include "support/test_host.h"

namespace {

struct quantity_case_t {
    int unit;
    float value;
    const char* text;
};

void ExpectTexts(const char* setting, quantity_text_t (*format)(float), const std::vector<quantity_case_t>& cases) {
    for (const auto& [unit, value, text] : cases) {
        g_TestHost.settings[setting] = unit;
        LoadUnitSettings();
        EXPECT_EQ(format(value).WithUnit(), text);
    }
}

TEST(Units, NumbersLoseDecimalsAsTheyGrow) {
    const std::pair<float, const char*> cases[] = {
        {0, "0"},        {0.05f, "0.0500"},      {0.5f, "0.500"},        {12.5f, "12.50"}, {999.96f, "1000.0"},
        {1000, "1 000"}, {1234567, "1 235 000"}, {1e20f, "2147 484 000"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatAdaptive(value), text);
}

TEST(Units, QuantitiesFollowTheSettings) {
    ExpectTexts("OptionDistanceUnit", FormatDistance,
                {{0, 9.96f, "10.0 м"},
                 {0, 999.6f, "1000 м"},
                 {0, 1000, "1.00 км"},
                 {1, 1851, "6073 фт"},
                 {1, 1852, "1.00 м.м"},
                 {2, 500000, "310.7 ми"},
                 {2, 3, "9.8 фт"},
                 {7, 3, " "}});
    ExpectTexts("OptionDistanceUnit", FormatSpeed,
                {{0, 100, "100.0 км/ч"}, {1, 100, "54.0 узл"}, {2, 100, "62.1 ми/ч"}});
    ExpectTexts("OptionAreaUnit", FormatArea,
                {{0, 99999, "99 999 кв м"},
                 {0, 100000, "0.100 кв км"},
                 {1, 1, "10 кв фт"},
                 {1, 26000, "0.0100 кв ми"},
                 {2, 8094, "2.00 акр"},
                 {3, 5000, "0.500 га"}});
    ExpectTexts("OptionElevationUnit", FormatElevation,
                {{0, 100, "328.1 фт"},
                 {1, -0.04f, "-0.0 м"},
                 {1, 12.94f, "12.9 м"},
                 {1, 12.95f, "13.0 м"},
                 {1, 0.95f, "1.0 м"}});
    EXPECT_EQ(FormatElevationEx(-328, kFeet, true).text, "-100");
    EXPECT_EQ(FormatTemperature(-3.5f).WithUnit(), "-3.5 °C");
}

TEST(Units, CoursesAreDegreesOrCompassPoints) {
    EXPECT_EQ(FormatAzimuth(44.5f), "45° true");
    g_AzimuthFormat = azimuth_format_t::kCompassPoints;
    const std::pair<float, const char*> cases[] = {{22.4f, "С"}, {22.5f, "СВ"}, {337.5f, "С"}, {225, "ЮЗ"}, {-90, "З"}};
    for (const auto& [degrees, text] : cases)
        EXPECT_EQ(FormatAzimuth(degrees), text);
}

TEST(Units, PositionsCarryAndReadBack) {
    using enum position_format_t;
    const struct {
        position_format_t format;
        point_t point;
        const char* text;
    } cases[] = {{kSignedDegrees, {7.25f, -33.5f}, "-33.500000 7.250000"},
                 {kDegrees, {0, -33.5f}, " S33.500000°  E0.000000°"},
                 {kMinutes, {-7.0625f, -33.5f}, "S33°30.000' W7°03.750'"},
                 {kMinutes, {0, 55.999996f}, "N56°00.000' E0°00.000'"},
                 {kSeconds, {-7.0675f, 55.1f}, "N55°06'00.0\" W7°04'03.0\""},
                 {kSeconds, {0, 55.999996f}, "N56°00'00.0\" E0°00'00.0\""}};
    for (const auto& [format, point, text] : cases) {
        g_PositionFormat = format;
        EXPECT_EQ(FormatPosition(point), text);
        EXPECT_NEAR(ParseCoordinate(FormatLatitude(point.y)).value(), point.y, 2e-5) << text;
    }
}

}  // namespace
