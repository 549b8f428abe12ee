// The waypoints and routes of Holux and ALAN receivers: two tables of records, each reached through a list of indexes.
// A route names its points by the waypoints' indexes.
#pragma once

#include "formats/gpsdata/gps_export.h"
#include "formats/gpsdata/gps_reader.h"
#include "formats/gpsdata/holux/device_image.h"

namespace holux {

enum class waypoint_format_t { kWpo, kWpt, kWpr, kWrt };

class CWaypointImageLoader : public CGpsLoader {
public:
    explicit CWaypointImageLoader(waypoint_format_t format) : format_(format) {}
    bool Probe(std::string_view data) const override;

private:
    load_result_t Read(gps_reader_t& reader) override;

    waypoint_format_t format_;
};

// Warns of what the image has no room for.
class CWaypointImageExport : public CGpsExport {
public:
    explicit CWaypointImageExport(waypoint_format_t format);
    void Write(const map_t& map, CFileWriter& out) override;

private:
    waypoint_format_t format_;
};

}  // namespace holux

using CHoluxWpoLoader = holux::CFormat<holux::CWaypointImageLoader, holux::waypoint_format_t::kWpo>;
using CHoluxWpoExport = holux::CFormat<holux::CWaypointImageExport, holux::waypoint_format_t::kWpo>;
using CHoluxWptLoader = holux::CFormat<holux::CWaypointImageLoader, holux::waypoint_format_t::kWpt>;
using CHoluxWptExport = holux::CFormat<holux::CWaypointImageExport, holux::waypoint_format_t::kWpt>;
using CAlanWprLoader = holux::CFormat<holux::CWaypointImageLoader, holux::waypoint_format_t::kWpr>;
using CAlanWprExport = holux::CFormat<holux::CWaypointImageExport, holux::waypoint_format_t::kWpr>;
using CAlanWrtLoader = holux::CFormat<holux::CWaypointImageLoader, holux::waypoint_format_t::kWrt>;
