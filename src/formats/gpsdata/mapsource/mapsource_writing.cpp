#include "core/ole_date.h"
#include "formats/gpsdata/garmin_units.h"
#include "formats/gpsdata/mapsource/mapsource_file.h"

namespace mapsource {

namespace {

// The plain dot.
constexpr uint16_t kDefaultSymbol = 18;

struct header_t {
    const char* signature;
    uint16_t version;
    uint16_t creator_version;
    const char* build_time;
};

constexpr header_t kGdbHeader{"MsRcf", 107, 600, "11:01:22"};
constexpr header_t kMpsHeader{"MsRcd", 104, 413, "11:01:15"};

uint32_t DisplayValue(waypoint_display_t display) {
    switch (display) {
        case waypoint_display_t::kSymbolOnly: return 0;
        case waypoint_display_t::kSymbolAndDescription: return 2;
        default: return 1;
    }
}

}  // namespace

void WriteHeader(CFileWriter& out, layout_t layout) {
    const header_t& header = layout == layout_t::kGdb ? kGdbHeader : kMpsHeader;
    out.PutCString(header.signature);
    WriteRecord(out, kVersion, [&](CFileWriter& data) { data.PutU16(header.version); });
    WriteRecord(out, kCreator, [&](CFileWriter& data) {
        data.PutU16(header.creator_version);
        for (const char* text : {"QX", "Aug  5 2006", header.build_time})
            data.PutCString(text);
    });
    if (layout == layout_t::kGdb)
        out.PutCString(kProgramName);
}

// The data are gathered first: going back for the length would cost two system calls for each waypoint.
void WriteRecord(CFileWriter& out, record_type_t type, const std::function<void(CFileWriter&)>& write_data) {
    CMemoryOutput memory;
    CFileWriter data(memory);
    write_data(data);
    data.Flush();
    out.PutU32(data.Total());
    out.PutU8(type);
    out.Write(memory.Bytes());
}

void WriteEndRecord(CFileWriter& out) {
    WriteRecord(out, kEnd, [](CFileWriter& data) {
        data.PutCString("");
        data.PutU8(1);
    });
}

void WritePosition(CFileWriter& out, point_t position) {
    out.PutU32(DegreesToSemicircles(position.y));
    out.PutU32(DegreesToSemicircles(position.x));
}

void WriteMeasure(CFileWriter& out, std::optional<float> value, layout_t layout) {
    out.PutU8(value.has_value());
    if (value || layout == layout_t::kMps)
        out.PutF64(value.value_or(0));
}

void WriteTime(CFileWriter& out, std::optional<double> time, layout_t layout) {
    out.PutU8(time.has_value());
    if (time || layout == layout_t::kMps)
        out.PutU32(time ? OleDateToUnixTime(*time) : 0);
}

// A user's waypoint, in no country, with the subclass that means none.
void WriteClass(CFileWriter& out) {
    out.PutU32(0);
    out.PutCString("");
    out.PutU32(0);
    out.WriteRepeat(12, '\xFF');
    out.PutU16(0);
    out.PutU32(UINT32_MAX);
}

void WriteWaypoint(CFileWriter& out, std::string_view name, const exported_waypoint_t& waypoint, layout_t layout) {
    const waypoint_info_t& info = waypoint.info;
    out.PutCString(name);
    WriteClass(out);
    WritePosition(out, waypoint.position);
    WriteMeasure(out, info.altitude, layout);
    out.PutCString(waypoint.object.comment);
    WriteMeasure(out, info.proximity, layout);
    out.PutU32(DisplayValue(info.display));
    out.PutU32(0);  // The colour.
    out.PutU32(info.symbol.value_or(kDefaultSymbol));
    out.PutU32(0);  // Three empty texts and a byte.
    WriteMeasure(out, info.depth, layout);
}

void WriteTrackHead(CFileWriter& out, std::string_view name, bool hidden, size_t point_count) {
    out.PutCString(name);
    out.PutU8(!hidden);
    out.PutU32(0);  // The colour.
    out.PutU32(static_cast<uint32_t>(point_count));
}

void WriteTrackPoint(CFileWriter& out, point_t position, const track_point_info_t& info, layout_t layout) {
    WritePosition(out, position);
    WriteMeasure(out, info.altitude, layout);
    WriteTime(out, info.time, layout);
    WriteMeasure(out, info.depth, layout);
    if (layout == layout_t::kGdb)
        WriteMeasure(out, info.temperature, layout);
}

void WriteTrack(CFileWriter& out, std::string_view name, const exported_segment_t& segment, layout_t layout) {
    WriteTrackHead(out, name, segment.info.hidden, segment.points.size());
    for (size_t i = 0; i < segment.points.size(); ++i)
        WriteTrackPoint(out, segment.points[i], segment.PointData(i), layout);
    if (layout == layout_t::kGdb)
        out.PutCString(segment.info.link);
}

std::string unique_names_t::MakeUniqueName(std::string_view name) {
    name = name.substr(0, name.find('\0'));
    const std::string base(name.empty() ? "NONAME" : name);
    auto [entry, is_new] = counters_.try_emplace(KeyOf(base), 1);
    std::string unique = base;
    while (!is_new) {
        unique = base + Format(" (%d)", ++entry->second);
        is_new = counters_.try_emplace(KeyOf(unique), 1).second;
    }
    return unique;
}

std::string unique_names_t::KeyOf(std::string_view name) {
    std::string key;
    for (name = name.substr(0, name.find_last_not_of(' ') + 1); !name.empty();) {
        const character_t& character = alphabet_.FirstOf(name);
        key += character.upper;
        name.remove_prefix(character.length);
    }
    return key;
}

}  // namespace mapsource
