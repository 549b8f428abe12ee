// The writers of OziExplorer's track, route and waypoint files.
#pragma once

#include "formats/gpsdata/gps_export.h"

// All tracks become segments of one.
class COziPltExport : public CGpsExport {
public:
    COziPltExport() : CGpsExport("plt", "OziExplorer track (*.plt)") {}
    void Write(const map_t& map, CFileWriter& out) override;
};

class COziRteExport : public CGpsExport {
public:
    COziRteExport() : CGpsExport("rte", "OziExplorer routes (*.rte)") {}
    void Write(const map_t& map, CFileWriter& out) override;
};

class COziWptExport : public CGpsExport {
public:
    COziWptExport() : CGpsExport("wpt", "OziExplorer waypoints (*.wpt)") {}
    void Write(const map_t& map, CFileWriter& out) override;
};
