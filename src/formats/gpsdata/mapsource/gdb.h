// Garmin's GPS database: waypoints, tracks, and routes that name their waypoints.
#pragma once

#include "formats/gpsdata/gps_export.h"
#include "formats/gpsdata/gps_reader.h"

class CGdbLoader : public CGpsLoader {
public:
    bool Probe(std::string_view data) const override;

private:
    load_result_t Read(gps_reader_t& reader) override;
};

class CGdbExport : public CGpsExport {
public:
    CGdbExport() : CGpsExport("gdb", "Garmin GPS database (*.gdb)") {}
    void Write(const map_t& map, CFileWriter& out) override;
};
