// SRTM height tiles: a square of big-endian heights, one degree wide, whose file name gives its south-west corner.
#pragma once

#include "formats/map/map_loader.h"

class CHgtLoader : public CMapLoader {
public:
    bool Probe(std::string_view data) const override;
    load_result_t Load(std::string_view data, const std::string& path, map_t& map) override;
};
