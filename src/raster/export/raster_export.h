// The exporters that write the map as pictures, at the view's scale, with or without an OziExplorer calibration.
#pragma once

#include "formats/map/map_loader.h"

// A bitmap or a metafile, and on request its calibration.
class CImageExport final : public CMapSaver {
public:
    bool Save(IOutput* output, const std::string& path, map_t& map) override;
};

// A calibrated bitmap, or a grid of them.
class COziMapExport final : public CMapSaver {
public:
    bool Save(IOutput* output, const std::string& path, map_t& map) override;
};
