// What MapSource's two formats, GDB and MPS, have in common: a signature, then records of a length, a letter and data.
#pragma once

#include <map>

#include "core/byte_reader.h"
#include "core/letter_case.h"
#include "formats/gpsdata/gps_export.h"
#include "formats/gpsdata/gps_reader.h"
#include "platform/code_pages.h"

namespace mapsource {

enum record_type_t : uint8_t {
    kVersion = 'D',
    kCreator = 'A',
    kMapProduct = 'L',
    kWaypoint = 'W',
    kTrack = 'T',
    kRoute = 'R',
    kEnd = 'V',
};

// Follows the creator record of a GDB file, outside any record.
constexpr char kProgramName[] = "MapSource";

// GDB leaves out an absent number; MPS keeps its place.
enum class layout_t { kGdb, kMps };

struct record_t {
    record_type_t type;
    byte_reader_t data;
    gps_source_t source;
};

bool HasSignature(std::string_view data, layout_t layout);
// A record is cut at the end of the file. `read` answers false to fail the load.
load_result_t ReadRecords(gps_reader_t& reader, const std::function<bool(record_t&)>& read);
// Also logs it.
int ReadVersion(record_t& record);

point_t ReadPosition(byte_reader_t& in);
std::optional<float> ReadMeasure(byte_reader_t& in, layout_t layout);
std::optional<double> ReadTime(byte_reader_t& in, layout_t layout);
// A waypoint's class, country and subclass.
void SkipClass(byte_reader_t& in);
// Reads the fields that both formats have, up to the depth. Null, after a warning, when the position is missing.
rgn_t* ReadWaypoint(map_t& map, record_t& record, layout_t layout);
rgn_t& ReadTrack(map_t& map, record_t& record, layout_t layout);

void WriteHeader(CFileWriter& out, layout_t layout);
void WriteRecord(CFileWriter& out, record_type_t type, const std::function<void(CFileWriter&)>& write_data);
void WriteEndRecord(CFileWriter& out);

void WritePosition(CFileWriter& out, point_t position);
void WriteMeasure(CFileWriter& out, std::optional<float> value, layout_t layout);
void WriteTime(CFileWriter& out, std::optional<double> time, layout_t layout);
void WriteClass(CFileWriter& out);
// The counterparts of ReadWaypoint and ReadTrack.
void WriteWaypoint(CFileWriter& out, std::string_view name, const exported_waypoint_t& waypoint, layout_t layout);
void WriteTrackHead(CFileWriter& out, std::string_view name, bool hidden, size_t point_count);
void WriteTrackPoint(CFileWriter& out, point_t position, const track_point_info_t& info, layout_t layout);
void WriteTrack(CFileWriter& out, std::string_view name, const exported_segment_t& segment, layout_t layout);

// MapSource tells items of one kind apart by their names, without regard to case and trailing blanks.
class unique_names_t {
public:
    // The name itself, or "Name (2)" and so on when it has been given out.
    std::string MakeUniqueName(std::string_view name);

private:
    std::string KeyOf(std::string_view name);

    alphabet_t alphabet_{kAnsiCodePage};
    std::map<std::string, int> counters_;
};

}  // namespace mapsource
