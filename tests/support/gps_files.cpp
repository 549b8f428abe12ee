#include "support/gps_files.h"

#include <gtest/gtest.h>

#include "core/ole_date.h"
#include "formats/gpsdata/gps_export.h"
#include "formats/map/file_types.h"
#include "support/test_files.h"
#include "support/test_host.h"
#include "support/test_maps.h"

namespace {

std::string DescribePoint(point_t position, std::optional<float> altitude, std::optional<double> date) {
    // The shift keeps the samples' positions, which end in 5, away from a tie.
    std::string text = Format("%.4f,%.4f|", position.y - 2.5e-5, position.x - 2.5e-5);
    text += (altitude ? Format("%.0f", *altitude + 0.2) : "") + "|";
    if (const auto time = date ? ToCalendarTime(*date) : std::nullopt)
        text += Format("%d.%d.%d %02d:%02d:%02d", time->day, time->month, time->year, time->hour, time->minute,
                       time->second);
    return text;
}

}  // namespace

map_t LoadAs(std::string_view format, std::string_view bytes) {
    const auto type =
        std::ranges::find_if(g_FileTypes, [&](const file_type_t& row) { return row.loader && row.id == format; });
    const std::unique_ptr<CMapLoader> loader = type->loader();
    map_t map;
    EXPECT_TRUE(loader->Probe(bytes)) << format;
    EXPECT_EQ(map.Load(bytes, "file", *loader), load_result_t::kLoaded) << format;
    return map;
}

std::string ExportAs(std::string_view format, map_t& map) {
    const temp_folder_t folder;
    g_TestHost.save_path = folder.Path("exported");
    EXPECT_TRUE(FindSaverById(format)->saver()->Save(nullptr, "", map)) << format;
    return ReadTestFile(*g_TestHost.save_path);
}

std::string DescribeGpsItems(map_t& map) {
    std::string text;
    const auto begin = [&](char kind, const rgn_t& item) {
        text += Format("%c %s|%s|", kind, item.label.CStr(), item.comment.CStr());
    };
    const auto waypoint = [&](const exported_waypoint_t& item) {
        begin('W', item.object);
        text += DescribePoint(item.position, item.info.altitude, item.info.time) + "\n";
    };
    const auto segment = [&](const exported_segment_t& item) {
        begin('T', item.object);
        if (item.points.empty()) {
            text += "0|\n";
            return;
        }
        const track_point_info_t& last = item.PointData(item.points.size() - 1);
        text += Format("%zu|", item.points.size()) + DescribePoint(item.points.back(), last.altitude, last.time) + "\n";
    };
    const auto route = [&](const exported_route_t& item) {
        begin('R', item.object);
        for (size_t i = 0; i < item.points.size(); ++i)
            text += std::string(item.WaypointAt(i) ? item.WaypointAt(i)->label.CStr() : "-") + ";";
        text += "\n";
    };
    VisitGpsItems(map, {waypoint, segment, route});
    return text;
}
