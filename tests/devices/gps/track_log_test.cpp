#include "devices/gps/track_log.h"

#include <gtest/gtest.h>

#include "core/byte_reader.h"
#include "core/ole_date.h"
#include "devices/gps/fix_display.h"
#include "support/simulated_line.h"
#include "support/test_files.h"
#include "support/test_host.h"

namespace {

using namespace std::string_literals;

constexpr size_t kHeaderSize = 44;
constexpr char kLogName[] = "Tracks/2007-03-05_12-00-00.mps";

gps_fix_t MetresFromStart(double east, double north, std::optional<float> error) {
    gps_fix_t fix = {.horizontal_error = error};
    fix.SetPosition(10 + east * 2 / kMetresPerDegree, 60 + north / kMetresPerDegree);
    return fix;
}

TEST(TrackLog, HasTheLayoutOfAnMpsFile) {
    const temp_folder_t folder;
    OpenGpsTrackLog(folder.Path());
    WriteGpsTrackPoint({.time = kUnixEpoch + 1, .position = point_t{-90, 45}, .altitude = 156});
    WriteGpsTrackPoint({.altitude = 1});
    BeginGpsTrack();
    BeginGpsTrack();
    CloseGpsTrackLog();
    WriteGpsTrackPoint(MetresFromStart(0, 0, 1));

    const std::string point = Packed(1 << 29, -(1 << 30), true, 156.0, true, 86400, false, 0.0);
    EXPECT_EQ(ReadTestFile(folder.Path(kLogName)),
              "MsRcd\0"s + Packed(2) + "Dh\0"s + Packed(26, 'A', uint16_t{413}) + "QX\0Aug  5 2006\0"s + "11:01:15\0"s +
                  Packed(19 + 31) + "TTrack 000\0"s + Packed(false, 0, 1) + point +  //
                  Packed(19) + "TTrack 001\0"s + Packed(false, 0, 0) + Packed(2, 'V', false, true));
}

TEST(TrackLog, TakesAPointWheneverTheReceiverIsBeyondItsErrorFromTheLast) {
    const struct {
        const char* what;
        double east, north;
        std::optional<float> error;
        uint32_t points;
    } cases[] = {{"a walk", 0, 1.4, 5, 5},
                 {"a drive due north", 0, 15, 5, 20},
                 {"a drive due east", 6, 0, 5, 20},
                 {"a slow one", 3, 0, 5, 10},
                 {"standing", 0, 0, {}, 1}};
    for (const auto& [what, east, north, error, points] : cases) {
        const temp_folder_t folder;
        OpenGpsTrackLog(folder.Path());
        for (int i = 0; i < 20; ++i)
            WriteGpsTrackPoint(MetresFromStart(i * east, i * north, error));
        CloseGpsTrackLog();
        EXPECT_EQ(byte_reader_t(ReadTestFile(folder.Path(kLogName))).At(kHeaderSize + 20).U32(), points) << what;
    }
}

TEST(TrackLog, SaysWhenItCannotBeCreated) {
    const temp_folder_t folder;
    folder.Write("Tracks", "a file");
    OpenGpsTrackLog(folder.Path());
    WriteGpsTrackPoint(MetresFromStart(0, 0, 1));
    ASSERT_EQ(g_TestHost.boxes.size(), 1u);
    EXPECT_TRUE(g_TestHost.boxes[0].starts_with("Can't create file to write tracks:\n "));
}

TEST(FixDisplay, TheViewFollowsNearItsEdge) {
    EXPECT_TRUE(IsNearEdge({1, 5}, {0, 0, 10, 10}));
    EXPECT_TRUE(IsNearEdge({5, 9}, {0, 0, 10, 10}));
    EXPECT_FALSE(IsNearEdge({2, 8}, {0, 0, 10, 10}));
}

}  // namespace
