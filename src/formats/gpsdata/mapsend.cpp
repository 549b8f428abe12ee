#include "formats/gpsdata/mapsend.h"

#include <cmath>
#include <map>
#include <tuple>

#include "core/byte_reader.h"
#include "core/ole_date.h"

namespace {

constexpr size_t kSignatureOffset = 1;
constexpr size_t kHeaderSize = 18;
constexpr std::string_view kSignatures[] = {"4D533330 MS", "4D533334 MS", "4D533336 MS"};
enum file_kind_t : uint32_t { kWaypointFile = 1, kTrackFile = 2 };

constexpr int kFirstVersionWithHundredths = 34;
constexpr int kFirstVersionWithRealAltitudes = 36;
// Without the hundredths. Most files have four more bytes in each point, before its validity; others lack them.
constexpr size_t kTrackPointSize = 28;
constexpr size_t kTrackPointPadding = 4;
// Nearer to the equator or the meridian than a centimetre, a coordinate is some other field's bits.
constexpr double kSmallestCoordinate = 1e-7;
constexpr uint32_t kCentisecondsPerSecond = 100;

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

struct track_layout_t {
    bool has_hundredths = false;
    bool has_real_altitudes = false;
    bool is_padded = true;

    size_t PointSize() const { return kTrackPointSize + (is_padded ? kTrackPointPadding : 0) + has_hundredths; }
};

struct track_record_t {
    double longitude = 0;
    double latitude = 0;  // North positive.
    float altitude = 0;
    uint32_t time = 0;
    uint32_t validity = 0;
    uint8_t hundredths = 0;
};

track_record_t ReadTrackRecord(byte_reader_t& in, const track_layout_t& layout) {
    track_record_t record;
    record.longitude = in.F64();
    record.latitude = -in.F64();
    record.altitude = layout.has_real_altitudes ? in.F32() : static_cast<float>(in.I32());
    record.time = in.U32();
    in.Skip(layout.is_padded ? kTrackPointPadding : 0);
    record.validity = in.U32();
    record.hundredths = layout.has_hundredths ? in.U8() : 0;
    return record;
}

// Read out of step with its records, a double takes its exponent from the middle of another field, which makes it
// 1e-200 or 1e150 rather than a few degrees; a flag or the hundredths become any number.
bool IsCoordinate(double degrees) {
    return degrees == 0 || std::abs(degrees) >= kSmallestCoordinate;
}

bool MakesSense(const track_record_t& record) {
    return IsCoordinate(record.latitude) && IsCoordinate(record.longitude) &&
           GpsPosition(record.latitude, record.longitude) && record.validity <= 1 &&
           record.hundredths < kCentisecondsPerSecond;
}

// How well the points that the file has room for fit the layout: first how many make sense, then how many of those
// are valid, then whether the file ends with them.
std::tuple<uint32_t, uint32_t, bool> Fit(byte_reader_t in, uint32_t count, const track_layout_t& layout) {
    const bool fills_file = in.Remaining() == uint64_t{count} * layout.PointSize();
    const uint64_t present = std::min<uint64_t>(count, in.Remaining() / layout.PointSize());
    uint32_t sensible = 0, valid = 0;
    for (uint64_t i = 0; i < present; ++i) {
        const track_record_t record = ReadTrackRecord(in, layout);
        const bool makes_sense = MakesSense(record);
        sensible += makes_sense;
        valid += makes_sense && record.validity != 0;
    }
    return {sensible, valid, fills_file};
}

// The file does not say whether its points have the padding. A damaged file lacks some of its points, and other
// files have a line end or zeros after them, so neither layout can be told by the length alone.
track_layout_t ChooseLayout(const byte_reader_t& in, uint32_t count, int version) {
    track_layout_t padded{.has_hundredths = version >= kFirstVersionWithHundredths,
                          .has_real_altitudes = version >= kFirstVersionWithRealAltitudes};
    track_layout_t compact = padded;
    compact.is_padded = false;
    // On a tie the padded layout, the common one.
    return Fit(in, count, compact) > Fit(in, count, padded) ? compact : padded;
}

void ReadTrackPoints(byte_reader_t& in, int version, std::vector<point_t>& points, track_info_t& info) {
    const uint32_t count = in.U32();
    const track_layout_t layout = ChooseLayout(in, count, version);
    for (uint32_t i = 0; i < count; ++i) {
        const track_record_t record = ReadTrackRecord(in, layout);
        if (in.Failed())
            return LogWarning("The file is damaged: it holds %u of the %u track points that it counts.", i, count);
        const std::optional<point_t> position = GpsPosition(record.latitude, record.longitude);
        if (record.validity == 0 || !position)
            continue;
        track_point_info_t data{.has_milliseconds = layout.has_hundredths};
        data.altitude = GpsMeasure(record.altitude);
        data.time =
            UnixTimeToOleDate(record.time) + record.hundredths / double{kCentisecondsPerSecond} / kSecondsPerDay;
        points.push_back(*position);
        info.point_data.push_back(data);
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
