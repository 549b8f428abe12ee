#include "formats/gpsdata/mapsource/gdb.h"

#include <unordered_map>

#include "formats/gpsdata/mapsource/mapsource_file.h"

namespace {

using namespace mapsource;

constexpr layout_t kLayout = layout_t::kGdb;
constexpr int kLastOldVersion = 107;
constexpr int kLastTestedVersion = 108;
// Between a waypoint's depth and its second text, and between its link and its temperature.
constexpr size_t kGapBeforeTexts = 6;
constexpr size_t kGapAfterTexts = 2;
// In a route point: what precedes the count of its links, and an addition that a byte of 255 announces.
constexpr size_t kRoutePointGap = 19;
constexpr size_t kRoutePointAddition = 8;
constexpr size_t kNewLayoutGap = 8;

point_t ReadGdbPoint(byte_reader_t& in) {
    const point_t position = ReadPosition(in);
    ReadMeasure(in, kLayout);
    return position;
}

void SkipBox(byte_reader_t& in) {
    ReadGdbPoint(in);
    ReadGdbPoint(in);
}

class gdb_reader_t {
public:
    explicit gdb_reader_t(map_t& map) : map_(map) {}

    void Read(record_t& record) {
        switch (record.type) {
            case kVersion: CheckVersion(ReadVersion(record)); break;
            case kWaypoint: ReadWaypoint(record); break;
            case kTrack: ReadTrack(map_, record, kLayout); break;
            case kRoute: ReadRoute(record); break;
            default: break;
        }
    }

private:
    void CheckVersion(int version) {
        new_layout_ = version > kLastOldVersion;
        if (version > kLastTestedVersion) {
            LogWarning(
                "The file is created by a version of MapSource later than 6.5. "
                "Such format was not tested, and result of file loading may be unpredictable.");
        }
    }

    void ReadWaypoint(record_t& record) {
        rgn_t* waypoint = mapsource::ReadWaypoint(map_, record, kLayout);
        if (!waypoint)
            return;
        byte_reader_t& in = record.data;
        auto& info = EnsureGpsInfo<waypoint_info_t>(*waypoint);
        in.Skip(kGapBeforeTexts);
        info.second_text = in.CString();
        info.link = in.CString();
        in.Skip(kGapAfterTexts);
        info.temperature = ReadMeasure(in, kLayout);
        info.time = ReadTime(in, kLayout);
        waypoints_[waypoint->label] = waypoint;
    }

    // Each route point has the line to the next one, both ends included.
    void ReadRoute(record_t& record) {
        byte_reader_t& in = record.data;
        const std::string_view name = in.CString();
        route_info_t info;
        info.auto_named = in.U8() != 0;
        if (in.U8() == 0)
            SkipBox(in);

        std::vector<point_t> points;
        const auto append = [&](point_t position, rgn_t* waypoint) {
            points.push_back(position);
            info.route_points.push_back(waypoint);
        };
        std::optional<point_t> line_end;
        for (uint32_t left = in.U32(); left > 0 && !in.Failed(); --left) {
            rgn_t* waypoint = ReadRouteWaypoint(in);
            const uint32_t links = in.U32();
            for (uint32_t i = 0; i < links && !in.Failed(); ++i) {
                line_end = ReadGdbPoint(in);
                if (i + 1 < links)
                    append(*line_end, i == 0 ? waypoint : nullptr);
            }
            if (left == 1 && line_end)
                append(*line_end, links == 0 ? waypoint : nullptr);
            if (in.U8() == 0 && left > 1)
                SkipBox(in);
            in.Skip(new_layout_ ? kNewLayoutGap : 0);
        }
        if (in.Failed())
            return LogWarningAt(record.source.start, "Unexpected format of route data.");
        info.link = in.CString();
        Name(NewRoute(map_, std::move(points), std::move(info), record.source), name);
    }

    // Null when no waypoint of that name has been read.
    rgn_t* ReadRouteWaypoint(byte_reader_t& in) const {
        const auto found = waypoints_.find(in.CString());
        SkipClass(in);
        if (in.At(in.Position()).U8() == UINT8_MAX)
            in.Skip(kRoutePointAddition);
        in.Skip(kRoutePointGap);
        return found == waypoints_.end() ? nullptr : found->second;
    }

    map_t& map_;
    std::map<fstring, rgn_t*> waypoints_;
    bool new_layout_ = false;
};

void WriteGdbPoint(CFileWriter& out, point_t position) {
    WritePosition(out, position);
    WriteMeasure(out, std::nullopt, kLayout);
}

void WriteBox(CFileWriter& out, const rect_t& box) {
    WriteGdbPoint(out, {box.x1, box.y1});
    WriteGdbPoint(out, {box.x0, box.y0});
}

// `leg` is the point and the next one; empty for the last.
void WriteRoutePoint(CFileWriter& out, std::string_view name, std::span<const point_t> leg) {
    out.PutCString(name);
    WriteClass(out);
    out.PutU8(0);
    out.PutU32(3);
    out.PutU32(UINT32_MAX);
    out.WriteRepeat(10, 0);
    out.PutU32(static_cast<uint32_t>(leg.size()));
    for (const point_t point : leg)
        WriteGdbPoint(out, point);
    out.PutU8(leg.empty());
    if (!leg.empty())
        WriteBox(out, BoundsOf(leg));
}

class gdb_writer_t {
public:
    void WriteWaypoint(CFileWriter& out, const exported_waypoint_t& waypoint) {
        const std::string name = waypoint_names_.MakeUniqueName(waypoint.object.label);
        written_names_.try_emplace(&waypoint.object, name);
        mapsource::WriteWaypoint(out, name, waypoint, kLayout);
        out.WriteRepeat(kGapBeforeTexts, 0);
        out.PutCString(waypoint.info.second_text);
        out.PutCString(waypoint.info.link);
        out.WriteRepeat(kGapAfterTexts, 0);
        WriteMeasure(out, waypoint.info.temperature, kLayout);
        WriteTime(out, waypoint.info.time, kLayout);
    }

    void WriteTrack(CFileWriter& out, const exported_segment_t& segment) {
        mapsource::WriteTrack(out, track_names_.MakeUniqueName(segment.object.label), segment, kLayout);
    }

    // Only the vertices that are waypoints.
    void WriteRoute(CFileWriter& out, const exported_route_t& route) {
        std::vector<std::string_view> names;
        std::vector<point_t> points;
        for (size_t i = 0; i < route.points.size(); ++i) {
            if (const auto written = written_names_.find(route.WaypointAt(i)); written != written_names_.end()) {
                names.push_back(written->second);
                points.push_back(route.points[i]);
            }
        }
        out.PutCString(route_names_.MakeUniqueName(route.object.label));
        out.PutU8(route.info.auto_named);
        out.PutU8(0);  // It has a box.
        WriteBox(out, route.object.bbox);
        out.PutU32(static_cast<uint32_t>(points.size()));
        for (size_t i = 0; i < points.size(); ++i)
            WriteRoutePoint(out, names[i], std::span(points).subspan(i, i + 1 < points.size() ? 2 : 0));
        out.PutCString(route.info.link);
    }

private:
    unique_names_t waypoint_names_;
    unique_names_t track_names_;
    unique_names_t route_names_;
    std::unordered_map<const rgn_t*, std::string> written_names_;
};

}  // namespace

bool CGdbLoader::Probe(std::string_view data) const {
    return HasSignature(data, kLayout);
}

load_result_t CGdbLoader::Read(gps_reader_t& reader) {
    gdb_reader_t gdb(reader.Map());
    return ReadRecords(reader, [&](record_t& record) {
        gdb.Read(record);
        return true;
    });
}

void CGdbExport::Write(const map_t& map, CFileWriter& out) {
    gdb_writer_t gdb;
    const auto as_record = [&](record_type_t type, auto write) {
        return [&, type, write](const auto& item) {
            WriteRecord(out, type, [&](CFileWriter& data) { (gdb.*write)(data, item); });
        };
    };
    WriteHeader(out, kLayout);
    VisitGpsItems(map, {as_record(kWaypoint, &gdb_writer_t::WriteWaypoint),
                        as_record(kTrack, &gdb_writer_t::WriteTrack), as_record(kRoute, &gdb_writer_t::WriteRoute)});
    WriteEndRecord(out);
}
