// The import of ESRI shape files: runs the wizard, then makes map objects of the shapes and their table's records.
#pragma once

#include "formats/map/map_loader.h"

struct shp_import_t;

class CShpLoader : public CMapLoader {
public:
    bool Probe(std::string_view data) const override;
    load_result_t Load(std::string_view data, const std::string& path, map_t& map) override;

private:
    // Runs the wizard.
    virtual load_result_t Choose(shp_import_t& import, const std::string& path);
};
