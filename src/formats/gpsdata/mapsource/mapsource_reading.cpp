#include "core/document.h"
#include "core/ole_date.h"
#include "core/text_scan.h"
#include "formats/gpsdata/garmin_symbols.h"
#include "formats/gpsdata/garmin_units.h"
#include "formats/gpsdata/mapsource/mapsource_file.h"

namespace mapsource {

namespace {

constexpr size_t kSignatureSize = 6;
constexpr size_t kHeaderSize = 44;
constexpr size_t kSubclassSize = 22;
// A position, and a byte for each of the numbers that it lacks.
constexpr size_t kMinTrackPointSize = 12;

const type_set_t& DocumentTypeSet() {
    const std::lock_guard lock(g_MapLock);
    return *g_Map.type_set;
}

waypoint_display_t DisplayOf(uint32_t value) {
    switch (value) {
        case 0: return waypoint_display_t::kSymbolOnly;
        case 2: return waypoint_display_t::kSymbolAndDescription;
        default: return waypoint_display_t::kSymbolAndName;
    }
}

// A byte that tells whether the number is there, and the number.
template <typename Number>
std::optional<Number> ReadOptional(byte_reader_t& in, layout_t layout, Number (byte_reader_t::*read)()) {
    const bool present = in.U8() != 0;
    const Number value = present || layout == layout_t::kMps ? (in.*read)() : 0;
    return present && !in.Failed() ? std::optional(value) : std::nullopt;
}

}  // namespace

bool HasSignature(std::string_view data, layout_t layout) {
    return data.size() > kHeaderSize &&
           data.starts_with({layout == layout_t::kGdb ? "MsRcf" : "MsRcd", kSignatureSize});
}

load_result_t ReadRecords(gps_reader_t& reader, const std::function<bool(record_t&)>& read) {
    byte_reader_t in(reader.Data());
    for (in.Skip(kSignatureSize); !in.AtEnd(); reader.ReportProgress(in.Position())) {
        if (g_CancelFlag)
            return load_result_t::kInterrupted;
        const size_t start = in.Position();
        const uint32_t length = in.U32();
        const auto type = static_cast<record_type_t>(in.U8());
        if (in.Failed())
            break;
        const byte_reader_t data = in.Take(std::min<size_t>(length, in.Remaining()));
        record_t record{type, data, reader.Source(start, in.Position())};

        if (type == kCreator && EqualsNoCase(in.At(in.Position()).CString(), kProgramName))
            in.Skip(sizeof kProgramName);
        if (type == kMapProduct || type == kWaypoint || type == kTrack || type == kRoute)
            reader.NoteRecordAt(start);
        if (!read(record))
            return load_result_t::kFailed;
    }
    return load_result_t::kLoaded;
}

int ReadVersion(record_t& record) {
    const int version = record.data.U16();
    LogMessage("Format version: 0x%02X.", version);
    return version;
}

point_t ReadPosition(byte_reader_t& in) {
    const float latitude = SemicirclesToDegrees(in.I32());
    return {SemicirclesToDegrees(in.I32()), latitude};
}

std::optional<float> ReadMeasure(byte_reader_t& in, layout_t layout) {
    const std::optional<double> value = ReadOptional(in, layout, &byte_reader_t::F64);
    return value ? GpsMeasure(*value) : std::nullopt;
}

std::optional<double> ReadTime(byte_reader_t& in, layout_t layout) {
    const std::optional<uint32_t> seconds = ReadOptional(in, layout, &byte_reader_t::U32);
    return seconds ? std::optional(UnixTimeToOleDate(*seconds)) : std::nullopt;
}

void SkipClass(byte_reader_t& in) {
    in.U32();
    in.CString();
    in.Skip(kSubclassSize);
}

rgn_t* ReadWaypoint(map_t& map, record_t& record, layout_t layout) {
    byte_reader_t& in = record.data;
    const std::string_view name = in.CString();
    SkipClass(in);
    const point_t position = ReadPosition(in);
    if (in.Failed()) {
        LogWarningAt(record.source.start, "Unexpected format of waypoint data.");
        return nullptr;
    }
    rgn_t& waypoint = NewWaypoint(map, position, {}, record.source);
    auto& info = EnsureGpsInfo<waypoint_info_t>(waypoint);
    info.altitude = ReadMeasure(in, layout);
    Name(waypoint, name, in.CString());
    info.proximity = ReadMeasure(in, layout);
    if (const uint32_t display = in.U32(); !in.Failed())
        info.display = DisplayOf(display);
    in.U32();  // The colour.
    if (const auto symbol = static_cast<uint16_t>(in.U32()); !in.Failed()) {
        const uint16_t type = layout == layout_t::kGdb ? GdbSymbolToType(symbol) : MpsSymbolToType(symbol);
        ApplyWaypointSymbol(map, waypoint, symbol, type, DocumentTypeSet());
    }
    // City, state and facility, then a byte of no known meaning.
    for (int i = 0; i < 3; ++i)
        in.CString();
    in.U8();
    info.depth = ReadMeasure(in, layout);
    return &waypoint;
}

rgn_t& ReadTrack(map_t& map, record_t& record, layout_t layout) {
    byte_reader_t& in = record.data;
    const std::string_view name = in.CString();
    track_info_t info;
    info.hidden = in.U8() == 0;
    info.color = GarminIndexToColor(in.U32());
    const uint32_t count = in.U32();

    std::vector<point_t> points;
    points.reserve(std::min<size_t>(count, in.Remaining() / kMinTrackPointSize));
    info.point_data.reserve(points.capacity());
    while (points.size() < count) {
        const point_t position = ReadPosition(in);
        track_point_info_t data;
        data.altitude = ReadMeasure(in, layout);
        data.time = ReadTime(in, layout);
        data.depth = ReadMeasure(in, layout);
        if (layout == layout_t::kGdb)
            data.temperature = ReadMeasure(in, layout);
        if (in.Failed())
            break;
        points.push_back(position);
        info.point_data.push_back(data);
    }
    if (layout == layout_t::kGdb)
        info.link = in.CString();
    return Name(NewTrack(map, std::move(points), std::move(info), record.source), name);
}

}  // namespace mapsource
