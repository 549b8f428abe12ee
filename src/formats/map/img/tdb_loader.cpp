#include "formats/map/img/tdb_loader.h"

#include "core/byte_reader.h"
#include "core/types/type_set.h"
#include "formats/gpsdata/garmin_units.h"
#include "formats/map/read_budget.h"
#include "formats/map/record_objects.h"

namespace {

constexpr size_t kMinFileSize = 11;

enum block_type_t : uint8_t { kProduct = 'P', kNotices = 'D', kTrademarks = 'R', kTile = 'L' };
enum notice_kind_t : uint8_t { kCopyright = 6, kLogo = 7 };

constexpr uint16_t kTileOutlineType = 0x1C;
constexpr uint16_t kTileAreaType = 0x4A;

void LogProduct(byte_reader_t& in) {
    const int id = in.I32();
    const int version = in.U16();
    const std::string name(in.CString());
    const int data_version = in.U16();
    const std::string set_name(in.CString());
    if (in.Failed())
        return;
    LogMessage("* Product id:  \t %d", id);
    LogMessage("* Product ver: \t %d.%02d", version / 100, version % 100);
    LogMessage("* Product name:\t %s", name.c_str());
    LogMessage("* Data version:\t %d.%02d", data_version / 100, data_version % 100);
    LogMessage("* CD set name: \t %s", set_name.c_str());
}

void LogNotice(byte_reader_t& in) {
    const uint8_t kind = in.U8();
    const int number = in.U16();
    in.Skip(1);
    const std::string text(in.CString());
    if (!in.Failed() && (kind == kCopyright || kind == kLogo))
        LogMessage(kind == kCopyright ? "* Copyright #%d:\t %s" : "* Logo #%d:     \t %s", number, text.c_str());
}

void LogTrademark(byte_reader_t& in) {
    const int number = in.U8();
    const std::string text(in.CString());
    if (!in.Failed())
        LogMessage("* Trademark #%d:\t %s", number, text.c_str());
}

void AddTdbTile(byte_reader_t& in, object_record_t record, file_ref_t& file, map_t& map) {
    const std::string file_name = Format("%08d.img", in.I32());
    in.Skip(4);
    const float north = SemicirclesToDegrees(in.I32());
    float east = SemicirclesToDegrees(in.I32());
    const float south = SemicirclesToDegrees(in.I32());
    const float west = SemicirclesToDegrees(in.I32());
    const std::string_view description = in.CString();
    if (in.Failed())
        return;
    if (west - east > 180)
        east += 360;
    if (!map.first_created)
        map.header_end = static_cast<int32_t>(record.offset);

    const std::vector<point_t> ring = {{west, south}, {east, south}, {east, north}, {west, north}};
    std::vector<point_t> outline = ring;
    outline.push_back(ring.front());
    record.type_code = kTileOutlineType;
    AddRecordPoly(map, file, record, kPolyline, std::move(outline));
    record.type_code = kTileAreaType;
    record.label = file_name;
    AddRecordPoly(map, file, record, kPolygon, ring).comment = description;
}

// Moves `blocks` to the next block. False when the file ends within this one, or within one of its texts.
bool ReadBlock(byte_reader_t& blocks, read_budget_t& budget, file_ref_t& file, map_t& map) {
    const size_t offset = blocks.Position();
    const uint8_t type = blocks.U8();
    const size_t length = blocks.U16();
    byte_reader_t in = blocks;
    blocks.Skip(length);
    if (blocks.Failed())
        return false;

    if (type == kProduct) {
        LogProduct(in);
    } else if (type == kTile) {
        AddTdbTile(in, {.offset = offset, .length = length}, file, map);
    } else if (type == kNotices || type == kTrademarks) {
        const auto log_record = type == kNotices ? LogNotice : LogTrademark;
        while (in.Remaining() > blocks.Remaining())
            log_record(in);
    }
    return !in.Failed() && budget.Spend(in.Position() - offset);
}

}  // namespace

bool CGarminTdbLoader::Probe(std::string_view data) const {
    return data.size() >= kMinFileSize && data.front() == kProduct;
}

load_result_t CGarminTdbLoader::Load(std::string_view data, const std::string& path, map_t& map) {
    file_ref_t& file = map.source_files.emplace_back(path, /*is_referenced=*/false);
    map.type_set = &g_GarminTypeSet;
    read_budget_t budget(data.size());
    byte_reader_t blocks(data);
    do {
        kLoaderProgress.Report(blocks.Position(), data.size());
        if (g_CancelFlag)
            return load_result_t::kInterrupted;
    } while (ReadBlock(blocks, budget, file, map) && !blocks.AtEnd());
    SetProgress(kLoaderProgress.to);
    return load_result_t::kLoaded;
}
