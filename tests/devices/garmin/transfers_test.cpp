#include <gtest/gtest.h>

#include "core/ole_date.h"
#include "devices/garmin/received_files.h"
#include "devices/garmin/track_command.h"
#include "devices/garmin/transfer_status.h"
#include "devices/garmin/unit_commands.h"
#include "support/simulated_line.h"
#include "support/test_files.h"
#include "support/test_host.h"

namespace {

using namespace garmin;
using namespace std::string_literals;
using packets_t = std::deque<std::pair<uint8_t, std::string>>;
using texts_t = std::vector<std::string>;

const protocols_t kModern = DecodeCapabilities({{'L', 1}, {'A', 10}, {'A', 302}, {'D', 312}, {'D', 302}});
const std::string kTracksEnd = WordBytes(6);

// A device that acknowledges each request and sends its answer a packet for each ACK.
class GarminTransfer : public testing::Test {
protected:
    bool Run(CGarminA01x& command, const protocols_t& protocols = kModern) {
        line = {};
        line.peer = [this](std::string_view bytes) {
            frame_reader_t reader;
            for (const char byte : bytes) {
                if (const std::optional<frame_t> frame = reader.Take(byte))
                    OnFrame(*frame);
            }
        };
        command.SetLogger(line);
        command.SetProtocols(protocols);
        return CGarminComPort(line, line, command).Run();
    }

    // To every request but the abort.
    void AnswerWith(packets_t packets) {
        answer = [=](const frame_t& request) { return request.Data() == WordBytes(0) ? packets_t() : packets; };
    }

    void ServeFiles(std::map<std::string, packets_t> files) {
        answer = [this, files](const frame_t& request) -> packets_t {
            if (request.Id() == 10 && request.Data() == WordBytes(63))
                return {{95, "\x10\x07-------"}};
            if (request.Id() != 89)
                return {};
            EXPECT_TRUE(request.Data().starts_with("\0\0\0\0\x10\x07"s));
            const auto file = files.find(requested.emplace_back(request.Data().substr(6).data()));
            return file != files.end() ? file->second : packets_t{{92, ""}};
        };
    }

    static packets_t File(const std::string& content) { return {{91, Packed(1)}, {90, '\0' + content}}; }

    CSimulatedLine line;
    std::function<packets_t(const frame_t&)> answer;
    texts_t requested;
    int rejections = 0;
    int packets_until_silence = -1;

private:
    void Send(uint8_t id, std::string_view data) { line.incoming.emplace(line.now, MakeFrame(id, data)); }
    void OnFrame(const frame_t& frame) {
        if (frame.Id() == kNak)
            return;
        if (frame.Id() != kAck) {
            if (rejections-- > 0)
                return Send(kNak, WordBytes(frame.Id()));
            Send(kAck, WordBytes(frame.Id()));
            outbox_ = answer(frame);
        }
        if (!outbox_.empty() && packets_until_silence-- != 0) {
            Send(outbox_.front().first, outbox_.front().second);
            outbox_.pop_front();
        }
    }

    packets_t outbox_;
};

std::string Point(int number, bool begins_track = false) {
    return Packed(1 << 29, number << 20, 86400, 1.0e25f, 2.f, 16.f, begins_track);
}

TEST_F(GarminTransfer, AnOldDeviceIsKnownByItsProductId) {
    CGarminProductData command;
    AnswerWith({{255, Packed(int16_t{20}, int16_t{100}) + "Old\0no end"s}});
    ASSERT_TRUE(Run(command, {}));
    EXPECT_TRUE(DescribeDevice(command.info)
                    .starts_with("Old\r\nno end\r\nP000\r\nL002\r\nA011\r\nA100 <D150>\r\nA200 <D201> <D150>\r\n"));
    EXPECT_EQ(line.written.back(), MakeFrame(11, WordBytes(0))) << "the abort, by the link protocol L002";

    CGarminGetTracks tracks;
    EXPECT_FALSE(Run(tracks, command.info.protocols));
    EXPECT_EQ(line.baud_rates.size(), 1u) << "what cannot be asked for is not tried again";
    EXPECT_TRUE(BuiltInCapabilities(77, -1).empty());
}

TEST_F(GarminTransfer, TracksAreSplitNamedAndNotDoubledByASilence) {
    AnswerWith({{27, WordBytes(7)},
                {34, Point(1, true)},
                {99, "\0\x09Trip  \0"s},
                {34, Point(2, true)},
                {34, Point(3)},
                {34, Point(4, true)},
                {99, "\x01\x10No end"},
                {34, Point(5, true)},
                {12, kTracksEnd}});
    packets_until_silence = 6;
    CGarminGetTracks command;
    ASSERT_TRUE(Run(command));
    EXPECT_GT(std::ranges::count(line.written, MakeFrame(kNak, WordBytes(34))), 0);
    EXPECT_EQ(line.progress, 100);
    EXPECT_EQ(line.log,
              "Retreiving track data...Done\r\nRetreiving Trip...part 1 done\r\nretreiving next part...Done"
              "\r\nRetreiving No end...Done");

    texts_t tracks;
    for (const rgn_t& track : command.tracks.objects[kPolyline]) {
        const track_info_t& info = *GpsInfo<track_info_t>(track);
        tracks.push_back(Format("%s %zu %d %x", track.label.CStr(), track.elements[0].points.size(), info.hidden,
                                static_cast<unsigned>(info.color.value_or(1))));
        const track_point_info_t details = {.time = kGarminEpoch + 1, .depth = 2, .temperature = 16};
        EXPECT_EQ(info.point_data, std::vector(track.elements[0].points.size(), details));
    }
    EXPECT_EQ(tracks, (texts_t{"ACTIVE LOG 1 0 1", "Trip 2 1 ff", "Trip 1 1 ff", "No end 1 0 1"}));
}

TEST_F(GarminTransfer, ARecordWithoutAPositionMakesNoPoint) {
    const std::string nowhere = Packed(INT32_MAX) + Packed(INT32_MAX) + Point(2).substr(8);
    AnswerWith({{27, WordBytes(2)}, {34, Point(1)}, {34, nowhere}, {12, kTracksEnd}});
    CGarminGetTracks command;
    ASSERT_TRUE(Run(command));
    ASSERT_EQ(command.tracks.objects[kPolyline].size(), 1u);
    EXPECT_EQ(command.tracks.first_created->elements[0].points.size(), 1u);
}

TEST_F(GarminTransfer, AnUnsoundTrackLogFailsAtOnce) {
    const packets_t cases[] = {
        {{27, WordBytes(1)}, {34, Point(1).substr(0, 24)}}, {{27, WordBytes(1)}, {99, "\x01"}},
        {{27, WordBytes(1)}, {99, "\x01\x11Name"}},         {{27, WordBytes(1)}, {12, kTracksEnd}},
        {{27, WordBytes(0)}, {12, WordBytes(7)}},           {{200, ""}},
    };
    for (const packets_t& packets : cases) {
        AnswerWith(packets);
        CGarminGetTracks command;
        EXPECT_FALSE(Run(command));
        EXPECT_LT(line.now, 1000u) << &packets - cases;
    }
}

TEST_F(GarminTransfer, ARequestIsResentTenTimes) {
    AnswerWith({{27, WordBytes(0)}, {12, kTracksEnd}});
    CGarminGetTracks command;
    rejections = 10;
    EXPECT_TRUE(Run(command));
    rejections = 11;
    EXPECT_FALSE(Run(command));
}

TEST_F(GarminTransfer, SmallCommandsGiveTheirValues) {
    CGarminUnitId id;
    AnswerWith({{38, Packed(77)}});
    EXPECT_TRUE(Run(id));
    EXPECT_EQ(id.unit_id, 77u);

    CGarminFlashInfo flash;
    AnswerWith({{95, "123456789"}});
    EXPECT_TRUE(Run(flash));
    EXPECT_EQ(flash.flash_info, "123456789");
}

TEST_F(GarminTransfer, AFileIsItsChunksWithoutRepeats) {
    const std::string dles(254, '\x10');
    ServeFiles({{"A", {{91, Packed(2)}, {90, '\0' + dles}, {90, '\0' + dles}, {90, "\x01xy"}}},
                {"EMPTY", {{91, Packed(0)}}},
                {"HUGE", {{91, Packed(0x01010102)}, {90, '\0' + dles}, {90, ""}}}});
    for (const auto& [name, succeeds, content] :
         {std::tuple("A", true, dles + "xy"), {"EMPTY", true, ""}, {"NONE", true, ""}, {"HUGE", false, ""}}) {
        CGarminGetRawFile command(name);
        EXPECT_EQ(Run(command), succeeds) << name;
        EXPECT_EQ(command.content, content) << name;
    }
    EXPECT_EQ(DescribeDeviceFile("A", std::string(16, '\xAB') + "\x01\x02"),
              "A:\r\nAB AB AB AB AB AB AB AB AB AB AB AB AB AB AB AB\r\n01 02");
    EXPECT_EQ(std::ranges::count(DescribeDeviceFile("A", std::string(2000, 0)), '\n'), 2 + 63);
}

TEST_F(GarminTransfer, TheMapListKeepsOnlyWholeMapRecords) {
    const auto record = [](char type, const std::string& data) {
        return type + WordBytes(static_cast<uint16_t>(data.size())) + data;
    };
    const std::string map = Packed(1, 42) + "series\0Town\0area\0"s + Packed(0, 0);
    ServeFiles({{"MAPSOURC.MPS", File(record('V', map) + record('L', map.substr(0, 20)) + record('L', map))},
                {"SENDMAP2.MPS", File(record('L', map).substr(0, 30))}});
    packets_until_silence = 5;
    CGarminGetMapList command;
    ASSERT_TRUE(Run(command));
    ASSERT_EQ(command.maps.size(), 1u);
    EXPECT_EQ(std::pair(command.maps[0].map_number, command.maps[0].name), std::pair(42, "Town"s));
}

TEST_F(GarminTransfer, AMapIsLookedForUnderEachOfItsNames) {
    ServeFiles({{"100000001.TRE", File("tre")}, {"I0004a81.DEM", File("dem")}, {"100000001.LBL", {{91, Packed(0)}}}});
    texts_t received;
    CGarminGetMaps command({{.map_number = 8001000}, {.map_number = 90000001}}, [&](const auto& map, auto subfiles) {
        received.push_back(std::to_string(map.map_number));
        for (const img_subfile_t& subfile : subfiles)
            received.push_back(subfile.name + '=' + subfile.data);
    });
    ASSERT_TRUE(Run(command));
    EXPECT_EQ(received, (texts_t{"90000001", "10000000.TRE=tre", "10000000.LBL=", "I0004a81.DEM=dem"}));
    EXPECT_EQ(requested.size(), 8u * 2 + 7 * 3 + 1);
}

TEST(ReceivedFiles, AFailureIsReported) {
    const temp_folder_t folder;
    const img_subfile_t subfiles[] = {{"00000001.TRE", "tre"}};
    EXPECT_FALSE(WriteDeviceMap(folder.Path("missing"), {.map_number = 1}, subfiles));
    EXPECT_FALSE(WriteDeviceFile(folder.Path("missing/file"), "content"));
    EXPECT_EQ(g_TestHost.boxes.size(), 2u);
}

TEST(TransferStatus, WaitsThirtyPollsForEachAnswer) {
    transfer_status_t status("Working");
    for (size_t poll = 0; poll < 30; ++poll)
        ASSERT_EQ(status.Poll(false, 0), "Waiting" + std::string(poll % 10, '.'));
    EXPECT_EQ(status.Poll(true, 0), "Working");
    EXPECT_EQ(status.Poll(true, 30), "Working 30%");
    EXPECT_EQ(status.Poll(true, 30), "Working 30%.");
    for (int poll = 0; poll < 30; ++poll)
        ASSERT_TRUE(status.Poll(false, 30));
    EXPECT_FALSE(status.Poll(false, 30));
}

}  // namespace
