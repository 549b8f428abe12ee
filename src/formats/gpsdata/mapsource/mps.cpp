#include "formats/gpsdata/mapsource/mps.h"

#include "formats/gpsdata/mapsource/mapsource_file.h"
#include "formats/map/load_map_file.h"

namespace {

using namespace mapsource;

constexpr layout_t kLayout = layout_t::kMps;
constexpr int kOldestVersion = 103;
constexpr int kLastTestedVersion = 105;
constexpr size_t kWaypointTailSize = 7;

bool CheckVersion(int version) {
    if (version < kOldestVersion)
        LogWarning("The file is created by an obsolete version of MapSource. MapSource 4.09 or later is required.");
    if (version > kLastTestedVersion) {
        LogWarning(
            "The file is created by a version of MapSource later than 5.4. "
            "Such format was not tested, and result of file loading may be unpredictable.");
    }
    return version >= kOldestVersion;
}

void LoadMapProduct(map_t& map, byte_reader_t in) {
    const int number = in.I32();
    in.U32();
    in.CString();
    const std::optional<std::string> path = FindMapProductImage(number, std::string(in.CString()));
    if (!path)
        return;
    LogMessage("%s", "");
    LogMessage("Loading img file '%s'...", path->c_str());
    map_t product;
    if (LoadMapFile(*path, product).result != load_result_t::kLoaded)
        return LogWarning("Can't load the img file %s", path->c_str());
    map.Merge(product);
    LogMessage("%s", "");
}

}  // namespace

bool CMpsLoader::Probe(std::string_view data) const {
    return HasSignature(data, kLayout);
}

load_result_t CMpsLoader::Read(gps_reader_t& reader) {
    return ReadRecords(reader, [&](record_t& record) {
        switch (record.type) {
            case kVersion: return CheckVersion(ReadVersion(record));
            case kMapProduct: LoadMapProduct(reader.Map(), record.data); break;
            case kWaypoint: ReadWaypoint(reader.Map(), record, kLayout); break;
            case kTrack: ReadTrack(reader.Map(), record, kLayout); break;
            default: break;
        }
        return true;
    });
}

void CMpsExport::Write(const map_t& map, CFileWriter& out) {
    unique_names_t waypoint_names;
    unique_names_t track_names;
    const auto write_waypoint = [&](const exported_waypoint_t& waypoint) {
        WriteRecord(out, kWaypoint, [&](CFileWriter& data) {
            WriteWaypoint(data, waypoint_names.MakeUniqueName(waypoint.object.label), waypoint, kLayout);
            data.WriteRepeat(kWaypointTailSize, 0);
        });
    };
    const auto write_track = [&](const exported_segment_t& segment) {
        if (segment.points.empty())
            return;
        WriteRecord(out, kTrack, [&](CFileWriter& data) {
            WriteTrack(data, track_names.MakeUniqueName(segment.object.label), segment, kLayout);
        });
    };
    WriteHeader(out, kLayout);
    VisitGpsItems(map, {write_waypoint, write_track});
    WriteEndRecord(out);
}
