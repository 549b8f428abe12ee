// OziExplorer's text files of tracks, routes and waypoints: a head with the datum, then lines of fields.
#pragma once

#include "formats/gpsdata/gps_reader.h"

class COziPltLoader : public CGpsLoader {
public:
    bool Probe(std::string_view data) const override;

private:
    load_result_t Read(gps_reader_t& reader) override;
};

class COziRteLoader : public CGpsLoader {
public:
    bool Probe(std::string_view data) const override;

private:
    load_result_t Read(gps_reader_t& reader) override;
};

class COziWptLoader : public CGpsLoader {
public:
    bool Probe(std::string_view data) const override;

private:
    load_result_t Read(gps_reader_t& reader) override;
};
