// The loader of the native format: 8-bit text of [SECTION]s that hold Key=Value lines. A line that it cannot use gets a
// warning, and the reading goes on; sections and keys that it does not know are kept for the saver.
#pragma once

#include "formats/map/map_loader.h"

class CTxtLoader final : public CMapLoader {
public:
    bool Probe(std::string_view data) const override;
    load_result_t Load(std::string_view data, const std::string& path, map_t& map) override;
};
