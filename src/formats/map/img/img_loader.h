// The loaders of compiled Garmin maps. All sub-maps of a container are joined into one map.
#pragma once

#include "formats/map/map_loader.h"

// A container whose bytes may all be XOR-ed with one value.
class CGarminImgLoader : public CMapLoader {
public:
    bool Probe(std::string_view data) const override;
    load_result_t Load(std::string_view data, const std::string& path, map_t& map) override;
};

// A container behind a prefix. Offsets in the log and in the objects count from the container's start.
class CGarminRgnLoader final : public CGarminImgLoader {
public:
    bool Probe(std::string_view data) const override;
    load_result_t Load(std::string_view data, const std::string& path, map_t& map) override;
};
