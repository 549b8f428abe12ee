#include "formats/gpsdata/gps_reader.h"

#include "core/text_scan.h"

gps_reader_t::gps_reader_t(std::string_view data, const std::string& path, map_t& map)
    : data_(data), map_(map), file_(map.source_files.emplace_back(path, /*is_referenced=*/true)) {}

gps_source_t gps_reader_t::Source(size_t start, size_t end) const {
    return {&file_, static_cast<int32_t>(start), static_cast<int32_t>(end)};
}

void gps_reader_t::NoteRecordAt(size_t offset) {
    if (map_.header_end == 0)
        map_.header_end = static_cast<int32_t>(offset);
}

void gps_reader_t::ReportProgress(size_t offset) const {
    kLoaderProgress.Report(offset, data_.size());
}

bool gps_reader_t::ForEachLine(const std::function<bool(std::string_view, int)>& read) const {
    int number = 0;
    for (std::string_view rest = data_; !rest.empty();) {
        if (g_CancelFlag || !read(NextLine(rest), ++number))
            return false;
        ReportProgress(OffsetOf(rest));
    }
    return true;
}

load_result_t CGpsLoader::Load(std::string_view data, const std::string& path, map_t& map) {
    gps_reader_t reader(data, path, map);
    SetProgress(kLoaderProgress.from);
    const load_result_t result = Read(reader);
    map.no_header = true;  // Even when a map that the file names has brought one.
    SetProgress(kLoaderProgress.to);
    return result;
}

rgn_t& Name(rgn_t& item, std::string_view name, std::string_view description) {
    item.label = name;
    item.comment = description;
    return item;
}

std::optional<point_t> GpsPosition(double latitude, double longitude) {
    if (!(std::abs(latitude) <= 90 && std::abs(longitude) <= 360))
        return std::nullopt;
    return point_t{static_cast<float>(longitude), static_cast<float>(latitude)};
}

std::optional<float> GpsMeasure(double value) {
    // Garmin's programs write 1e25 for "unknown".
    constexpr double kLargest = 1e24;
    return std::abs(value) < kLargest ? std::optional(static_cast<float>(value)) : std::nullopt;
}
