// Opening the property sheets and the address sheet on large maps, and the pages and the profile of a long track.
#include "core/format.h"
#include "editing/address/win/address_sheet.h"
#include "editing/gps/win/gps_dialogs.h"
#include "editing/sheets/sheets.h"
#include "resources/address_items_ids.h"
#include "shell/app.h"
#include "shell/dialogs/property_sheet.h"
#include "support/benchmark.h"
#include "support/live_editor.h"
#include "support/maps.h"

namespace {

constexpr double kLimit = 0.25;

std::function<void(control_t sheet)> g_Visit;

// A timer's turn comes when the sheet has been painted.
void CALLBACK VisitAndClose(HWND, UINT, UINT_PTR timer, DWORD) {
    const control_t sheet(GetActiveWindow());
    if (!IsWindowVisible(sheet) || sheet == g_MainWindow)
        return;
    KillTimer(nullptr, timer);
    g_Visit(sheet);
    RedrawWindow(sheet, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    sheet.Send(WM_COMMAND, IDCANCEL);
}

void ReportSheet(
    const char* what, const std::function<void()>& show, std::function<void(control_t)> visit = [](control_t) {},
    double limit = kLimit) {
    g_Visit = std::move(visit);
    const auto start_timer = [] { SetTimer(nullptr, 0, USER_TIMER_MINIMUM, VisitAndClose); };
    Report(what, BestSeconds(show, start_timer), PeerG(), limit);
}

void SortByFirstColumn(control_t sheet) {
    const control_t page(PropSheet_GetCurrentPageHwnd(sheet));
    const NMLISTVIEW click{.hdr = {GetDlgItem(page, IDC_ADDRESS_LIST), IDC_ADDRESS_LIST, LVN_COLUMNCLICK}};
    Require(ListView_GetItemCount(click.hdr.hwndFrom) == std::ssize(g_Map.cities), "the cities to be listed");
    page.SendPointer(WM_NOTIFY, IDC_ADDRESS_LIST, &click);
}

}  // namespace

BENCHMARK(Sheets) {
    constexpr int kStatisticsPage = 4;
    constexpr int kCityCount = 20000;
    CLiveEditor editor;
    editor.Open(CityPath());
    rgn_t& road = g_Map.objects[kPolyline].front();
    ReportSheet("map sheet", ShowMapPropertiesSheet);
    ReportSheet("map sheet, then its statistics", ShowMapPropertiesSheet,
                [](control_t sheet) { sheet.Send(PSM_SETCURSEL, kStatisticsPage); });
    ReportSheet("object sheet", [&] { ShowObjectPropertiesSheet(road); });
    ReportSheet("node sheet", [&] { ShowNodePropertiesSheet(road, 0, 0); });

    region_t& region = g_Map.regions.emplace_back();
    region.country = &g_Map.countries.emplace_back();
    for (int i = 0; i < kCityCount; ++i)
        g_Map.cities.push_back({{Format("City %d", i * 7919 % kCityCount)}, &region});
    ReportSheet("address sheet, 20,000 cities", ShowAddressItemsSheet);
    ReportSheet("address sheet, then sorted by name", ShowAddressItemsSheet, SortByFirstColumn);

    editor.Open(RoadsPath());
    ReportSheet("map sheet of roads.mp, then its statistics", ShowMapPropertiesSheet,
                [](control_t sheet) { sheet.Send(PSM_SETCURSEL, kStatisticsPage); });
}

BENCHMARK(TrackPages) {
    constexpr double kTrackLimit = 0.5;
    constexpr int kPointsPage = 1;
    CLiveEditor editor;
    editor.Open(Workload("track") + "track.gpx");
    Require(!g_Map.objects[kPolyline].empty(), "the track to be loaded");
    rgn_t& track = g_Map.objects[kPolyline].front();
    const auto show_sheet = [&] { ShowObjectPropertiesSheet(track); };
    const auto just_look = [](control_t) {};
    const auto turn_to_points = [](control_t sheet) { sheet.Send(PSM_SETCURSEL, kPointsPage); };
    const auto show_profile = [&] { ShowAltitudeProfile(g_MainWindow, track); };
    ReportSheet("track sheet", show_sheet, just_look, kTrackLimit);
    ReportSheet("track sheet, then its points", show_sheet, turn_to_points, kTrackLimit);
    ReportSheet("altitude profile", show_profile, just_look, kTrackLimit);
}
