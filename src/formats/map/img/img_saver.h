// The editor does not compile maps itself: saving as IMG only tells the user how to have it done.
#pragma once

#include "formats/map/map_loader.h"

class CGarminImgSaver : public CMapSaver {
public:
    bool CanSave(const map_t& map) const override;
    bool Prepare(map_t& map) override;
    bool Save(IOutput*, const std::string&, map_t&) override { return false; }
};
