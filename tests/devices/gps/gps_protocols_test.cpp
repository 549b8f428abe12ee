#include <gtest/gtest.h>

#include "core/ole_date.h"
#include "core/text_scan.h"
#include "devices/gps/garmin_protocol.h"
#include "devices/gps/nmea_protocol.h"
#include "devices/gps/nmea_sentences.h"
#include "support/simulated_line.h"
#include "support/test_files.h"

namespace {

using namespace std::string_literals;
using enum gps_traffic_t;
using garmin::MakeFrame;
using texts_t = std::vector<std::string>;

const std::string kStart = "\x10\x0A\x02\x31\x00\xC3\x10\x03"s;
const std::string kStop = "\x10\x0A\x02\x32\x00\xC2\x10\x03"s;
const std::string kPvtAck = "\x10\x06\x02\x33\x00\xC5\x10\x03"s;
const std::string kPvtNak = "\x10\x15\x02\x33\x00\xB6\x10\x03"s;
const std::string kStartAck = MakeFrame(6, "\x0A\x00"s);
const double kMorning = *ToOleDate({2006, 8, 5, 7, 0, 0});
constexpr double kSecond = 1.0 / kSecondsPerDay;

gps_fix_t Parsed(std::string_view lines) {
    gps_fix_t fix;
    EXPECT_TRUE(ParseNmeaSentence(lines, fix)) << lines;
    return fix;
}

TEST(NmeaSentences, GiveTheirFieldsInOurUnits) {
    const gps_fix_t fix = Parsed(
        "$GPRMC,070000.50,A,3330.00,S,07015.00,W,10,43.3,050806,9.5,W\r\n"
        "$GPGGA,070000,,,,,2,11,1.2,100,F,14.4,M,,\r\n"
        "$PGRME,4.0,M,10,f\r\n");
    EXPECT_EQ(fix.position, (point_t{-70.25f, -33.5f}));
    EXPECT_NEAR(*fix.time, kMorning + 0.5 * kSecond, 0.01 * kSecond);
    EXPECT_FLOAT_EQ(*fix.speed, 18.52f);
    EXPECT_FLOAT_EQ(*fix.heading, 43.3f);
    EXPECT_FLOAT_EQ(*fix.magnetic_variation, -9.5f);
    EXPECT_EQ(fix.kind, fix_kind_t::k3DDifferential);
    EXPECT_EQ(fix.satellites, 11u);
    EXPECT_FLOAT_EQ(*fix.altitude, 30.48f);
    EXPECT_FLOAT_EQ(*fix.geoid_separation, 14.4f);
    EXPECT_FLOAT_EQ(*fix.horizontal_error, 4);
    EXPECT_FLOAT_EQ(*fix.vertical_error, 3.048f);

    EXPECT_FLOAT_EQ(*Parsed("$PGRMZ,1000,f,3\r\n").altitude, 304.8f);
    EXPECT_EQ(Parsed("$HCHDG,98.5,,,7,E\r\n").heading, 98.5f);
    EXPECT_EQ(Parsed("$GPGLL,5530,N,03715,E,070000,A\r\n").position, (point_t{37.25f, 55.5f}));
}

TEST(NmeaSentences, GiveNoPositionThatCannotBeTrusted) {
    for (const char* lines : {
             "$GPRMC,070000,V,5530,N,03715,E,10,43,050806,,\r\n",
             "$GPGLL,5530,N,03715,E,070000,A*00\r\n",
             "$GPGLL,5530,N,03715,E,070000,V\r\n",
             "$GNGLL,5530,N,03715,E,070000,A\r\n",
             "$GPGLL,5,N,03,E,070000,A\r\n",
             "$GPGLL,9930,N,03715,E,070000,A\r\n",
             "$\n$GPGLL,5530,N,03715,E,070000,A\r\n$GPGGA,070000,5530,N,03715,E,0,00\r\n",
         }) {
        const gps_fix_t fix = Parsed(lines);
        EXPECT_FALSE(fix.position || fix.time) << lines;
    }
}

TEST(NmeaProtocol, IsTriedSecondGivesAFixPerBurstAndIsLostInSilence) {
    CSimulatedLine line;
    const std::string drive = ReadTestFile(SamplePath("gpsdata/drive.nmea"));
    std::string_view rest = drive;
    for (ticks_t second = 4; !rest.empty(); ++second) {
        // The sentence with the time comes last, and the reads cut the sentences.
        std::string burst(NextLine(rest));
        burst += NextLine(rest);
        NextLine(rest);
        NextLine(rest);
        for (size_t at = 0; at < burst.size(); at += 50)
            line.incoming.emplace(second * 1000, burst.substr(at, 50));
    }
    line.stop_time = 21000;
    ListenForGps(line, 3, line, line);

    ASSERT_EQ(line.fixes.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_NEAR(line.fixes[i].time.value_or(0), kMorning + i * kSecond, 0.01 * kSecond);
        EXPECT_EQ(line.fixes[i].altitude, 156.f + static_cast<float>(i));
    }
    EXPECT_EQ(line.statuses, (texts_t{"Trying Garmin protocol...", "Trying NMEA-0183...", "NMEA-0183 over COM3",
                                      "No data detected.", "Trying Garmin protocol..."}));
    EXPECT_EQ(line.baud_rates, (std::vector<uint32_t>{9600, 4800, 9600}));
    EXPECT_EQ(line.written, (texts_t{kStart, kStop, kStart, kStop}));
    EXPECT_EQ(line.gaps, 2);
    EXPECT_FALSE(line.found);
}

TEST(NmeaProtocol, DeliversASteadyStreamAndRefusesGarbage) {
    CSimulatedLine line;
    CNMEA0183 nmea(line, line);
    nmea.Open(0);
    for (ticks_t now = 0; now < 10000; now += 50)
        ASSERT_EQ(nmea.OnData("$HCHDG,98.5,,,7,E\r\n", now), kRecognised);
    EXPECT_EQ(line.fixes.size(), 3u);

    for (const std::string& garbage : {std::string(128, 'x'), std::string(128, 'x') + '$', "$1234567$"s}) {
        nmea.Open(0);
        EXPECT_EQ(nmea.OnData(garbage, 0), kFailure) << garbage;
    }
}

TEST(GarminProtocol, AnswersEachRecordAndConvertsIt) {
    CSimulatedLine line;
    std::string damaged = MakeFrame(51, PvtRecord(3));
    damaged[4] ^= 1;
    line.incoming = {{20, kStartAck},
                     {100, MakeFrame(51, PvtRecord(5))},
                     {200, damaged + MakeFrame(51, "short") + MakeFrame(51, PvtRecord(1))},
                     {300, "\x10\x33\x10\x03"}};
    line.stop_time = 400;
    ListenForGps(line, 1, line, line);

    EXPECT_EQ(line.statuses, (texts_t{"Trying Garmin protocol...", "Garmin protocol over COM1", "Protocol failure."}));
    EXPECT_EQ(line.written, (texts_t{kStart, kPvtAck, kPvtNak, kPvtAck, kStop}));
    EXPECT_EQ(line.gaps, 2);
    ASSERT_EQ(line.fixes.size(), 1u);
    const gps_fix_t& fix = line.fixes[0];
    EXPECT_NEAR(fix.position->x, 37.6, 1e-5);
    EXPECT_NEAR(fix.position->y, 55.75, 1e-5);
    EXPECT_NEAR(*fix.time, kMorning, 0.01 * kSecond);
    EXPECT_EQ(std::tuple(fix.altitude, fix.horizontal_error, fix.vertical_error), std::tuple(156.f, 5.f, 3.f));
    EXPECT_FLOAT_EQ(*fix.heading, -90);
    EXPECT_FLOAT_EQ(*fix.speed, 18);
    EXPECT_EQ(fix.kind, fix_kind_t::k3DDifferential);
}

TEST(GarminProtocol, AsksAgainAfterSilenceAndGivesUpWithoutAnAnswer) {
    CSimulatedLine line;
    CGarminProtocol protocol(line, line);
    protocol.Open(0);
    EXPECT_EQ(protocol.OnData(kStart, 10), kNothingYet) << "an echo";
    EXPECT_EQ(protocol.OnData(kStartAck, 100), kRecognised);
    protocol.OnIdle(799);
    EXPECT_EQ(line.written.size(), 1u);
    protocol.OnIdle(800);
    EXPECT_EQ(line.written, (texts_t{kStart, kStart}));
    protocol.OnData(kPvtAck, 900);
    EXPECT_EQ(protocol.OnIdle(3800), kNothingYet);
    EXPECT_EQ(protocol.OnIdle(3801), kFailure);

    protocol.Open(0);
    protocol.OnData(MakeFrame(21, "\x0A\x00"s), 10);
    EXPECT_EQ(protocol.OnIdle(20), kFailure);
}

}  // namespace
