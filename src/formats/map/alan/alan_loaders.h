// The loaders of the maps of ALAN and Holux receivers. The two makers share the formats, and so the loaders.
#pragma once

#include "formats/map/map_loader.h"

// One map.
class CCrdLoader : public CMapLoader {
public:
    bool Probe(std::string_view data) const override;
    load_result_t Load(std::string_view data, const std::string& path, map_t& map) override;
};

// One map of the later format, whose points are stored relative to the cells of a grid.
class CArdLoader final : public CCrdLoader {
public:
    load_result_t Load(std::string_view data, const std::string& path, map_t& map) override;
};

// Several CRD maps in one file.
class CLstLoader final : public CMapLoader {
public:
    bool Probe(std::string_view data) const override;
    load_result_t Load(std::string_view data, const std::string& path, map_t& map) override;
};

using CAlanCrdLoader = CCrdLoader;
using CHoluxCrdLoader = CCrdLoader;
using CAlanArdLoader = CArdLoader;
using CHoluxArdLoader = CArdLoader;
using CAlanLstLoader = CLstLoader;
using CHoluxLstLoader = CLstLoader;
