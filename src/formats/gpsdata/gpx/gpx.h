// The GPS exchange format. Version 1.0 is written; of any version, the elements of 1.0 are read.
#pragma once

#include "formats/gpsdata/gps_export.h"
#include "formats/gpsdata/gps_reader.h"

// GPX gives speeds in metres per second.
constexpr float kKmhPerGpxSpeed = 3.6f;

class CGpxLoader : public CGpsLoader {
public:
    bool Probe(std::string_view data) const override;

private:
    load_result_t Read(gps_reader_t& reader) override;
};

class CGpxExport : public CGpsExport {
public:
    CGpxExport() : CGpsExport("gpx", "GPS eXchange format (*.gpx)") {}
    void Write(const map_t& map, CFileWriter& out) override;
};
