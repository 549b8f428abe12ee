#include "formats/gpsdata/mapsend.h"

#include <map>

#include "core/byte_reader.h"
#include "core/ole_date.h"

namespace {

constexpr size_t kSignatureOffset = 1;
constexpr size_t kHeaderSize = 18;
constexpr std::string_view kSignatures[] = {"4D533330 MS", "4D533334 MS", "4D533336 MS"};
enum file_kind_t : uint32_t { kWaypointFile = 1, kTrackFile = 2 };

constexpr int kFirstVersionWithHundredths = 34;
constexpr int kFirstVersionWithRealAltitudes = 36;
// Without the hundredths. Most files have four more bytes in each point, before its validity; those without them are
// exactly as long as their points.
constexpr size_t kTrackPointSize = 28;
constexpr size_t kTrackPointPadding = 4;

constexpr progress_range_t kWaypointProgress{0, 10};
constexpr progress_range_t kRouteProgress{10, 50};

// The version; nothing for another kind of file.
std::optional<int> ReadHeader(byte_reader_t& in, file_kind_t kind) {
    in.Skip(kSignatureOffset);
    const bool is_signed = std::ranges::count(kSignatures, in.Bytes(kSignatures[0].size())) != 0;
    const int tens = in.U8() - '0';
    const int version = tens * 10 + in.U8() - '0';
    return is_signed && in.U32() == kind ? std::optional(version) : std::nullopt;
}

std::string_view ReadText(byte_reader_t& in) {
    return in.FixedString(in.U8());
}

// Latitudes are stored with the south positive.
std::optional<point_t> ReadPosition(byte_reader_t& in) {
    const double longitude = in.F64();
    const double latitude = -in.F64();
    return in.Failed() ? std::nullopt : GpsPosition(latitude, longitude);
}

void ReadTrackPoints(byte_reader_t& in, int version, std::vector<point_t>& points, track_info_t& info) {
    const bool has_hundredths = version >= kFirstVersionWithHundredths;
    const uint32_t count = in.U32();
    const size_t short_size = kTrackPointSize + has_hundredths;
    // A damaged file that lacks some of its points may still be long enough for all of them without the padding.
    const bool is_padded =
        count <= in.Remaining() / (short_size + kTrackPointPadding) || in.Remaining() != uint64_t{count} * short_size;
    for (uint32_t i = 0; i < count; ++i) {
        const std::optional<point_t> position = ReadPosition(in);
        track_point_info_t data{.has_milliseconds = has_hundredths};
        data.altitude = GpsMeasure(version >= kFirstVersionWithRealAltitudes ? in.F32() : static_cast<float>(in.I32()));
        data.time = UnixTimeToOleDate(in.U32());
        in.Skip(is_padded ? kTrackPointPadding : 0);
        const bool is_valid = in.U32() != 0;
        if (has_hundredths)
            *data.time += in.U8() / 100.0 / kSecondsPerDay;
        if (in.Failed())
            return LogWarning("The file is damaged: it holds %u of the %u track points that it counts.", i, count);
        if (is_valid && position) {
            points.push_back(*position);
            info.point_data.push_back(data);
        }
    }
}

using waypoints_t = std::map<fstring, rgn_t*>;

void ReadWaypoint(byte_reader_t& in, gps_reader_t& reader, waypoints_t& waypoints) {
    const gps_source_t source = reader.Source(in.Position(), in.Size());
    const std::string_view name = ReadText(in);
    const std::string_view comment = ReadText(in);
    in.U32();  // Its number.
    in.U8();   // Its icon.
    waypoint_info_t info;
    info.display = in.U8() ? waypoint_display_t::kSymbolAndName : waypoint_display_t::kHidden;
    info.altitude = GpsMeasure(in.F64());
    if (const std::optional<point_t> position = ReadPosition(in))
        waypoints[name] = &Name(NewWaypoint(reader.Map(), *position, std::move(info), source), name, comment);
}

void ReadRoute(byte_reader_t& in, gps_reader_t& reader, const waypoints_t& waypoints) {
    const gps_source_t source = reader.Source(in.Position(), in.Size());
    const std::string_view name = ReadText(in);
    in.U32();  // Its number.
    std::vector<point_t> points;
    route_info_t info;
    for (uint32_t left = in.U32(); left > 0 && !in.Failed(); --left) {
        const auto waypoint = waypoints.find(ReadText(in));
        in.U32();  // The waypoint's number.
        if (const std::optional<point_t> position = ReadPosition(in)) {
            points.push_back(*position);
            info.route_points.push_back(waypoint == waypoints.end() ? nullptr : waypoint->second);
        }
        in.U8();  // Its icon.
    }
    if (!in.Failed() || !points.empty())
        Name(NewRoute(reader.Map(), std::move(points), std::move(info), source), name);
}

bool HasHeader(std::string_view data, file_kind_t kind) {
    byte_reader_t in(data);
    return ReadHeader(in, kind).has_value();
}

}  // namespace

bool CMapSendTrkLoader::Probe(std::string_view data) const {
    return HasHeader(data, kTrackFile);
}

load_result_t CMapSendTrkLoader::Read(gps_reader_t& reader) {
    byte_reader_t in(reader.Data());
    const int version = ReadHeader(in, kTrackFile).value_or(0);
    LogMessage("Format version: %d", version);
    reader.NoteRecordAt(kHeaderSize);
    if (in.AtEnd())
        return load_result_t::kLoaded;

    const std::string_view name = ReadText(in);
    std::vector<point_t> points;
    track_info_t info;
    ReadTrackPoints(in, version, points, info);
    Name(NewTrack(reader.Map(), std::move(points), std::move(info), reader.Source(kHeaderSize, in.Size())), name);
    return load_result_t::kLoaded;
}

bool CMapSendWptLoader::Probe(std::string_view data) const {
    return HasHeader(data, kWaypointFile);
}

load_result_t CMapSendWptLoader::Read(gps_reader_t& reader) {
    byte_reader_t in = byte_reader_t(reader.Data()).At(kHeaderSize);
    reader.NoteRecordAt(kHeaderSize);
    waypoints_t waypoints;
    for (uint32_t i = 0, count = in.U32(); i < count && !in.Failed(); kWaypointProgress.Report(++i, count))
        ReadWaypoint(in, reader, waypoints);
    for (uint32_t i = 0, count = in.U32(); i < count && !in.Failed(); kRouteProgress.Report(++i, count))
        ReadRoute(in, reader, waypoints);
    return load_result_t::kLoaded;
}
