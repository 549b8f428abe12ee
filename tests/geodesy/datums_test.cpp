#include "geodesy/datums.h"

#include <gtest/gtest.h>

#include "geodesy/distance.h"

namespace {

TEST(Datums, AreFoundOnlyByTheExactNameThatFilesUse) {
    const std::pair<const char*, size_t> known[] = {{"Adindan", 0},
                                                    {"NAD83", 39},
                                                    {"Ord Srvy Grt Britn", 48},
                                                    {"Pulkovo 1942", 51},
                                                    {"Pulkovo 1942 (1)", 51},
                                                    {"Pulkovo 1942 (2)", 51},
                                                    {"Pulkovo 1942 HUN", 52},
                                                    {"WGS 84", kDatumWgs84},
                                                    {"Zanderij", 70}};
    for (const auto& [name, index] : known)
        EXPECT_EQ(FindDatumByAltName(name), &Datums()[index]) << name;
    for (const char* name : {"NAD 83", "OSGB 36", "wgs 84", "RD (Dutch)", ""})
        EXPECT_FALSE(FindDatumByAltName(name)) << name;
    EXPECT_FALSE(FindDatumByAltName("NAD83")->to_wgs84);
}

TEST(Datums, KeepTheLongitudeOfAPole) {
    EXPECT_EQ(Datums()[kDatumPulkovo1942].ToWgs84({37, 90}).x, 37);
}

TEST(Distance, IsDefinedAtTheExtremes) {
    EXPECT_EQ(DistanceWgs84({37, 55}, {37, 55}), 0);
    EXPECT_NEAR(DistanceWgs84({-90, 0}, {90, 0}), 20'037'508, 4);

    const struct {
        point_t from, to;
        float azimuth;
    } cases[] = {{{0, 0}, {5e-7f, 0}, 0}, {{0, 0}, {1, 0}, 90},   {{0, 0}, {0, -1}, 180},   {{0, 0}, {-1, 0}, 270},
                 {{0, 90}, {50, 0}, 180}, {{0, -90}, {50, 0}, 0}, {{0, 0}, {-1e-7f, 50}, 0}};
    for (const auto& [from, to, azimuth] : cases)
        EXPECT_EQ(Azimuth(from, to), azimuth) << to.x << ' ' << to.y;
}

}  // namespace
