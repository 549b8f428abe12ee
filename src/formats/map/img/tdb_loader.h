// The loader of a map product's index: it logs what the product is, and shows each tile as an outline and an area.
#pragma once

#include "formats/map/map_loader.h"

class CGarminTdbLoader final : public CMapLoader {
public:
    bool Probe(std::string_view data) const override;
    load_result_t Load(std::string_view data, const std::string& path, map_t& map) override;
};
