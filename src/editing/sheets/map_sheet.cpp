// Which pages the map's property sheet has.
#include "core/types/type_set.h"
#include "editing/sheets/map_pages.h"
#include "editing/sheets/sheets.h"

namespace {

bool IsGarminMap() {
    const std::lock_guard lock(g_MapLock);
    return g_Map.type_set == &g_GarminTypeSet;
}

}  // namespace

void ShowMapPropertiesSheet() {
    if (g_Busy)
        return;
    const bool garmin = IsGarminMap();
    std::vector<page_ptr_t> pages;
    pages.push_back(MakeMapHeaderPage());
    pages.push_back(MakeMapLevelsPage());
    if (garmin)
        pages.push_back(MakeMapCompilerPage());
    pages.push_back(MakeMapBoundsPage());
    pages.push_back(MakeMapStatisticsPage());
    pages.push_back(MakeMapAttachmentsPage());
    pages.push_back(MakeMapSourcePage());
    if (garmin)
        pages.push_back(MakeMapExtraPage());
    RunPropertySheet("Map properties", pages);
}
