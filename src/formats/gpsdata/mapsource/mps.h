// MapSource's older files: waypoints, tracks, and references to installed map products. Routes are passed over.
#pragma once

#include "formats/gpsdata/gps_export.h"
#include "formats/gpsdata/gps_reader.h"

class CMpsLoader : public CGpsLoader {
public:
    bool Probe(std::string_view data) const override;

private:
    load_result_t Read(gps_reader_t& reader) override;
};

class CMpsExport : public CGpsExport {
public:
    CMpsExport() : CGpsExport("mps", "MapSource file (*.mps)") {}
    void Write(const map_t& map, CFileWriter& out) override;
};

// The IMG file of an installed product; nothing, after a warning, when the registry does not tell. The Windows side
// implements it.
std::optional<std::string> FindMapProductImage(int number, const std::string& name);
