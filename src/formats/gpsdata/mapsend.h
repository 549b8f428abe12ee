// The binary track and waypoint files of Magellan's MapSend.
#pragma once

#include "formats/gpsdata/gps_reader.h"

class CMapSendTrkLoader : public CGpsLoader {
public:
    bool Probe(std::string_view data) const override;

private:
    load_result_t Read(gps_reader_t& reader) override;
};

class CMapSendWptLoader : public CGpsLoader {
public:
    bool Probe(std::string_view data) const override;

private:
    load_result_t Read(gps_reader_t& reader) override;
};
