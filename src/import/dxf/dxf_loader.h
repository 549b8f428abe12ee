// The import of DXF drawings in the text form: reads the drawing, runs the wizard and makes the map objects.
#pragma once

#include "formats/map/map_loader.h"

class CDxfWizard;

class CDxfLoader : public CMapLoader {
public:
    bool Probe(std::string_view data) const override;
    load_result_t Load(std::string_view data, const std::string& path, map_t& map) override;
};

// The last step of a load. Only lines, light polylines, solids, traces, texts and inserts make objects.
load_result_t ConvertDxfDrawing(CDxfWizard& wizard, const std::string& path, map_t& map);
