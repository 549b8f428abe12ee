// The saver of the native format. What it writes reads back as the same map.
#pragma once

#include "core/progress.h"
#include "formats/map/map_loader.h"

class CTxtSaver final : public CMapSaver {
public:
    bool Save(IOutput* output, const std::string& path, map_t& map) override;

    // False, after telling the user, when not all could be written. It changes the map too: node and road ids become
    // unique, address items are numbered, and every object learns its place in the file at `path`.
    [[nodiscard]] static bool WriteMap(IOutput& output, const std::string& path, map_t& map, progress_range_t progress);
};
