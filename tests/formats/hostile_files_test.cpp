// Every reader gets damaged files. It may refuse them, but under the sanitizers it must neither crash nor hang, and
// what it accepts must be a map that can be copied and saved.
#include <gtest/gtest.h>

#include <random>

#include "core/byte_reader.h"
#include "devices/garmin/file_commands.h"
#include "devices/garmin/track_command.h"
#include "devices/garmin/unit_commands.h"
#include "devices/gps/fix_display.h"
#include "editing/map_fragment.h"
#include "editing/paste.h"
#include "editing/undo.h"
#include "formats/map/file_types.h"
#include "support/device_images.h"
#include "support/simulated_line.h"
#include "support/test_files.h"
#include "support/test_maps.h"

namespace {

struct hostile_case_t {
    const char* format;            // The loader's id.
    const char* sample = nullptr;  // Null for the image of a receiver, which is built in memory.
};

// Every loader has a row here.
constexpr hostile_case_t kCases[] = {
    {"esri-shapefile", "import/wgs84/wells.shp"},
    {"esri-shapefile", "import/wgs84/roads.shp"},
    {"esri-shapefile", "import/wgs84/areas_patch.shp"},
    {"polish", "map/town.mp"},
    {"polish", "map/town_rgn.mp"},
    {"polish", "map/shops.mp"},
    {"garmin-img", "map/70000001.img"},
    {"garmin-img", "map/both.img"},
    {"garmin-rgn", "map/shops.rgn"},
    {"garmin-tdb", "map/samples.tdb"},
    {"holux-crd", "alan/town.crd"},
    {"alan-crd", "alan/town.crd"},
    {"holux-lst", "alan/towns.lst"},
    {"alan-lst", "alan/towns.lst"},
    {"holux-ard", "alan/town.ard"},
    {"alan-ard", "alan/town.ard"},
    {"ozi-map", "raster/scan-turned.map"},
    {"garmin-gdb", "gpsdata/walk-v1.gdb"},
    {"garmin-gdb", "gpsdata/walk-v2.gdb"},
    {"garmin-mps", "gpsdata/made.mps"},
    {"ozi-plt", "gpsdata/walk.plt"},
    {"ozi-rte", "gpsdata/walk.rte"},
    {"ozi-wpt", "gpsdata/walk.wpt"},
    {"topografix-gpx", "gpsdata/walk.gpx"},
    {"mapsend-trk", "gpsdata/made-36.trk"},
    {"mapsend-wpt", "gpsdata/made-mapsend.wpt"},
    {"garmin-pcx5-trk", "gpsdata/made-pcx5.wpt"},
    {"garmin-pcx5-wpt", "gpsdata/made-pcx5.wpt"},
    {"garmin-pcx5-rte", "gpsdata/made-pcx5.wpt"},
    {"holux-trk"},
    {"holux-tkl"},
    {"alan-tlg"},
    {"alan-trl-3cf"},
    {"alan-trl"},
    {"holux-wpo"},
    {"holux-wpt"},
    {"alan-wpr"},
    {"alan-wrt"},
    {"autocad-dxffile", "import/dxf/plan_utm37n.dxf"},
};

constexpr size_t kTruncations = 100;
constexpr size_t kMutants = 400;
// A large sample gets fewer.
constexpr size_t kMaxMutatedBytes = 100'000'000;
constexpr size_t kMaxMutations = 8;
constexpr size_t kMaxPiece = 64;

void Mutate(std::string& bytes, std::mt19937& random) {
    // The extremes of binary and of written numbers.
    static const std::string kExtremes[] = {
        std::string(4, '\0'), "\xFF\xFF\xFF\xFF", "\xFF\xFF\xFF\x7F",   "0",
        "2147483647",         "4294967295",       std::string(30, '9'), std::string(50, '9'),
    };
    // Some files are mostly zeros that nothing reads: the damage goes to a place near other bytes.
    const size_t near = bytes.find_first_not_of('\0', random() % bytes.size());
    const size_t at = std::min(near == bytes.npos ? 0 : near + random() % 8, bytes.size() - 1);
    const size_t length = 1 + random() % kMaxPiece;
    const std::string& extreme = kExtremes[random() % std::size(kExtremes)];
    switch (random() % 6) {
        case 0: bytes[at] = static_cast<char>(random()); break;
        case 1: bytes[at] ^= static_cast<char>(1 << random() % 8); break;
        case 2: bytes.replace(at, extreme.size(), extreme); break;
        case 3: bytes.insert(at, extreme); break;
        case 4: bytes.erase(at + 1, length); break;
        case 5: bytes.insert(at, bytes.substr(random() % bytes.size(), length)); break;
    }
}

const file_type_t* FindLoader(std::string_view id) {
    const auto found =
        std::ranges::find_if(g_FileTypes, [&](const file_type_t& type) { return type.loader && type.id == id; });
    return found != g_FileTypes.end() ? &*found : nullptr;
}

bool Feed(const hostile_case_t& row, std::string_view bytes) {
    // A block of exactly this size, so that reading one byte too far is seen.
    const std::vector<char> block(bytes.begin(), bytes.end());
    const std::string_view data(block.data(), block.size());
    ClearLog();
    const std::unique_ptr<CMapLoader> loader = FindLoader(row.format)->loader();
    map_t map;
    if (!loader->Probe(data) ||
        map.Load(data, SamplePath(row.sample ? row.sample : ""), *loader) != load_result_t::kLoaded)
        return false;
    map_t copy;
    copy.CopyFrom(map);
    map.Merge(copy);
    SaveToText(map);
    return true;
}

// `feed` answers whether the bytes were accepted.
void FeedDamagedCopies(const std::string& sample, const std::function<bool(std::string_view)>& feed) {
    ASSERT_TRUE(feed(sample));

    std::mt19937 random(1);
    for (size_t i = 0; i < kTruncations; ++i)
        feed(std::string_view(sample).substr(0, i * sample.size() / kTruncations));
    for (size_t i = 0; i < std::min(kMutants, kMaxMutatedBytes / sample.size()); ++i) {
        std::string mutant = sample;
        for (size_t count = 1 + random() % kMaxMutations; count > 0; --count)
            Mutate(mutant, random);
        feed(mutant);
    }
}

class HostileFiles : public testing::TestWithParam<hostile_case_t> {};

TEST_P(HostileFiles, DoNoHarm) {
    const hostile_case_t& row = GetParam();
    ASSERT_NE(FindLoader(row.format), nullptr);
    const std::string sample = row.sample ? ReadTestFile(SamplePath(row.sample)) : DeviceImage(row.format);
    FeedDamagedCopies(sample, [&](std::string_view bytes) { return Feed(row, bytes); });
}

TEST(HostileClipboard, DoesNoHarm) {
    map_t town = LoadSampleMap("map/town.mp");
    selection_t all;
    town.ForEachLiveObject([&](rgn_t& object) { all.push_back({&object}); });
    FeedDamagedCopies(WriteMapFragment(town, all), [&](std::string_view bytes) {
        ClearUndoRedo();
        g_Map.Clear();
        g_Map.CopyFrom(town);
        const std::vector<char> block(bytes.begin(), bytes.end());
        PasteMapFragment({block.data(), block.size()});
        SaveToText(g_Map);
        return CanUndo();
    });
}

// The bytes arrive in reads of the size that a port gives at 9600 baud.
void Receive(CSimulatedLine& line, std::string_view bytes, ticks_t from) {
    constexpr size_t kReadSize = 19;
    for (size_t at = 0; at < bytes.size(); at += kReadSize)
        line.incoming.emplace(from, bytes.substr(at, kReadSize));
    line.stop_time = from + static_cast<ticks_t>(line.incoming.size()) * kPollInterval + 200;
}

TEST(HostileReceiver, DoesNoHarmToTheLivePosition) {
    const auto feed = [](std::string_view bytes, ticks_t from) {
        CSimulatedLine line;
        Receive(line, bytes, from);
        ListenForGps(line, 1, line, line);
        for (const gps_fix_t& fix : line.fixes)
            DescribeFix(fix);
        return !line.fixes.empty();
    };
    FeedDamagedCopies(ReadTestFile(SamplePath("gpsdata/drive.nmea")), [&](auto bytes) { return feed(bytes, 4000); });
    FeedDamagedCopies(PvtRecord(3), [&](auto bytes) { return feed(garmin::MakeFrame(51, bytes.substr(0, 255)), 0); });
}

// The script has an id, a size and the data of each packet, so that a damaged one still gets a right checksum.
template <typename Command>
void FeedDamagedTransfers(const std::vector<std::pair<uint8_t, std::string>>& packets) {
    std::string script;
    for (const auto& [id, data] : packets)
        script += Packed(id, static_cast<uint8_t>(data.size())) + data;
    FeedDamagedCopies(script, [](std::string_view bytes) {
        std::string stream;
        for (byte_reader_t in(bytes); !in.AtEnd();) {
            const uint8_t id = in.U8();
            stream += garmin::MakeFrame(id, in.Bytes(in.U8()));
        }
        CSimulatedLine line;
        Receive(line, stream, 0);
        Command command;
        command.SetLogger(line);
        command.SetProtocols(garmin::DecodeCapabilities({{'L', 1}, {'A', 10}, {'D', 310}, {'D', 301}}));
        const bool succeeded = garmin::CGarminComPort(line, line, command).Run();
        if constexpr (requires { command.tracks; })
            command.tracks.Validate({});
        if constexpr (requires { command.info; })
            DescribeDevice(command.info);
        return succeeded;
    });
}

TEST(HostileReceiver, DoesNoHarmToTransfers) {
    using namespace std::string_literals;
    const auto ack = [](uint8_t id) { return std::pair(garmin::kAck, garmin::WordBytes(id)); };
    const auto point = [](int number) { return Packed(1 << 29, number << 20, number, 150.f, 1e25f, false); };
    FeedDamagedTransfers<garmin::CGarminProductData>(
        {ack(254), {255, Packed(292) + "Unit\0"s}, {248, "More\0"s}, {253, "L\1\0A\n\0"s}, ack(10), {38, Packed(7)}});
    FeedDamagedTransfers<garmin::CGarminGetTracks>(
        {ack(10), {27, "\3\0"s}, {99, "\1\2Way\0"s}, {34, point(1)}, {34, point(2)}, {12, "\6\0"s}});
    std::vector<std::pair<uint8_t, std::string>> lists;
    for (int i = 0; i < 4; ++i) {
        lists.insert(lists.end(), {ack(28), ack(10), {95, "123456789"}, ack(89), {91, Packed(1)}});
        lists.emplace_back(90, "\0L\x17\0"s + Packed(1, 2) + "\0Town\0\0"s + Packed(3, 4));
    }
    FeedDamagedTransfers<garmin::CGarminGetMapList>(lists);
}

void PrintTo(const hostile_case_t& row, std::ostream* out) {
    *out << (row.sample ? row.sample : row.format);
}

INSTANTIATE_TEST_SUITE_P(Readers, HostileFiles, testing::ValuesIn(kCases));

TEST(HostileFileTable, HasEveryLoader) {
    for (const file_type_t& type : g_FileTypes) {
        const auto is_its_row = [&](const hostile_case_t& row) { return std::string_view(row.format) == type.id; };
        // A height tile has no structure to damage: any bytes of its one size are heights.
        const bool has_structure = std::string_view(type.id) != "srtm-hgt";
        EXPECT_TRUE(!type.loader || !has_structure || std::ranges::any_of(kCases, is_its_row)) << type.id;
    }
}

}  // namespace
