// Opens an OziExplorer calibration as a map that holds the rectified scan.
#pragma once

#include "formats/map/map_loader.h"

class COziMapLoader final : public CMapLoader {
public:
    bool Probe(std::string_view data) const override;
    load_result_t Load(std::string_view data, const std::string& path, map_t& map) override;
};
