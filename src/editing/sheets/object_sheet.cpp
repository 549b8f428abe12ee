// Which pages an object's property sheet has.
#include "core/host.h"
#include "core/types/type_set.h"
#include "editing/sheets/object_pages.h"
#include "editing/sheets/sheets.h"
#include "formats/map/text/text_format.h"
#include "resources/string_ids.h"

namespace {

const char* CaptionFor(const rgn_t& object) {
    if (object.IsWaypoint())
        return GetResString(IDS_WAYPOINT_PROPERTIES);
    if (object.IsTrack())
        return GetResString(IDS_TRACK_PROPERTIES);
    if (object.IsRoute())
        return GetResString(IDS_ROUTE_PROPERTIES);
    return object.IsGpsItem() ? "" : GetResString(IDS_OBJECT_PROPERTIES);
}

std::vector<page_ptr_t> GpsItemPages(rgn_t& item) {
    std::vector<page_ptr_t> pages;
    if (item.IsWaypoint()) {
        pages.push_back(MakeWaypointPage(item));
    } else if (item.IsTrack()) {
        pages.push_back(MakeTrackPage(item));
        pages.push_back(MakeTrackPointsPage(item));
    } else {
        pages.push_back(item.IsRoute() ? MakeRoutePage(item) : MakeGeneralPage(item));
    }
    pages.push_back(MakeSourcePage(item));
    return pages;
}

std::vector<page_ptr_t> MapObjectPages(rgn_t& object) {
    const type_set_t& type_set = *g_Map.type_set;
    std::vector<page_ptr_t> pages;
    pages.push_back(MakeGeneralPage(object));
    pages.push_back(MakeElementsPage(object));
    if (IsGarminFamily(type_set))
        pages.push_back(MakeAddressPage(object));
    else if (&type_set == &g_HoluxTypeSet)
        pages.push_back(MakeShortAddressPage(object));
    if (type_set.IsExit(object))
        pages.push_back(MakeHighwayExitsPage(object));
    if (object.IsPolyline() && IsGarminFamily(type_set) && IsNavitelRoadType(object.type_code))
        pages.push_back(MakeRoadPage(object));
    pages.push_back(MakeSourcePage(object));
    pages.push_back(MakeExtraPage(object));
    return pages;
}

}  // namespace

// A load places its map on the main thread, from within the sheet's own message loop: the lock, which that thread
// holds already, would not keep it from freeing the object. So no sheet opens while a load runs, and no load starts
// while the sheet is up.
void ShowObjectPropertiesSheet(rgn_t& object) {
    if (g_Busy)
        return;
    const std::lock_guard lock(g_MapLock);
    RunPropertySheet(CaptionFor(object), object.IsGpsItem() ? GpsItemPages(object) : MapObjectPages(object));
}

void ShowSelectionProperties(const selection_item_t& item) {
    if (item.object)
        ShowObjectPropertiesSheet(*item.object);
}
