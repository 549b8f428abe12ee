// The pages of a waypoint, a track and a route. They only show what the file holds, so they have nothing to apply.
#include <windows.h>

#include <shellapi.h>

#include "core/paths.h"
#include "core/units.h"
#include "editing/gps/altitude_profile.h"
#include "editing/gps/links.h"
#include "editing/gps/point_tables.h"
#include "editing/gps/win/gps_dialogs.h"
#include "editing/gps/win/table_list.h"
#include "editing/properties/property_texts.h"
#include "editing/sheets/object_pages.h"
#include "editing/sheets/sheets.h"
#include "resources/gps_items_ids.h"
#include "resources/picture_ids.h"
#include "shell/view/zoom.h"

namespace {

constexpr const char* kDisplayModes[] = {"Symbol and Name", "Symbol and Description", "Symbol Only", "Hide"};

class CGpsItemPage : public CObjectPage {
protected:
    using CObjectPage::CObjectPage;

    void InitTexts(std::string_view link) {
        Item(IDC_GPS_LABEL).SetText(object_.label);
        Item(IDC_GPS_COMMENT).SetText(WithCrLf(object_.comment));
        Item(IDC_GPS_LINK).SetText(link);
        const fstring file = object_.source_file ? object_.source_file->path : fstring();
        const std::optional<std::string> target = SafeLinkTarget(link, PathFolder(file));
        Item(IDC_GPS_OPEN_LINK).SetButtonIcon(kIconOpenLink);
        Item(IDC_GPS_OPEN_LINK).Enable(target.has_value());
        OnClick(IDC_GPS_OPEN_LINK, [this, target] {
            if (target)
                ShellExecuteA(Window(), nullptr, target->c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        });
        OnClick(IDC_GPS_SHOW, [this] { SelectAndShowObject(object_); });
    }

    void InitProfileButton() {
        Item(IDC_GPS_PROFILE).Enable(HasAltitudeProfile(object_));
        OnClick(IDC_GPS_PROFILE, [this] { ShowAltitudeProfile(Window(), object_); });
    }

    void ShowTime(std::optional<double> time) const {
        if (time)
            Item(IDC_GPS_TIME).SetText(time_zone_t().LocalText(*time, date_style_t::kLong));
    }
};

class CWaypointPage : public CGpsItemPage {
public:
    explicit CWaypointPage(rgn_t& waypoint) : CGpsItemPage(IDD_WAYPOINT, waypoint) {}

private:
    void OnInit() override {
        const auto& info = GpsInfoOrDefault<waypoint_info_t>(object_);
        InitTexts(info.link);
        Item(IDC_WAYPOINT_TYPE).SetText(ObjectTypeText(object_, object_.type_code));
        if (!object_.origins.empty())
            ShowPoint(IDC_WAYPOINT_LATITUDE, IDC_WAYPOINT_LONGITUDE, object_.origins[0].point);
        ShowTime(info.time);
        ShowValue(IDC_WAYPOINT_ALTITUDE, IDC_WAYPOINT_ALTITUDE_UNIT, info.altitude, FormatAltitude);
        ShowValue(IDC_WAYPOINT_DEPTH, IDC_WAYPOINT_DEPTH_UNIT, info.depth, FormatElevation);
        ShowValue(IDC_WAYPOINT_TEMPERATURE, IDC_WAYPOINT_TEMPERATURE_UNIT, info.temperature, FormatTemperature);
        ShowValue(IDC_WAYPOINT_PROXIMITY, IDC_WAYPOINT_PROXIMITY_UNIT, info.proximity, FormatDistance);
        for (int mode = 0; const char* name : kDisplayModes)
            Combo(IDC_WAYPOINT_DISPLAY).Add(name, mode++);
        Combo(IDC_WAYPOINT_DISPLAY).Select(info.display);
    }

    void ShowValue(int edit, int unit, std::optional<float> value, quantity_text_t (*format)(float)) const {
        const quantity_text_t shown = value ? format(*value) : quantity_text_t();
        Item(edit).SetText(shown.text);
        Item(unit).SetText(shown.unit);
    }
};

class CTrackPage : public CGpsItemPage {
public:
    explicit CTrackPage(rgn_t& track) : CGpsItemPage(IDD_TRACK, track) {}

private:
    void OnInit() override {
        InitTexts(GpsInfoOrDefault<track_info_t>(object_).link);
        InitProfileButton();
        if (object_.elements.empty())
            return;
        const track_statistics_t figures = MeasureTrack(object_);
        Item(IDC_GPS_POINTS).SetInt(figures.point_count);
        if (figures.elapsed_seconds > 0)
            Item(IDC_TRACK_ELAPSED).SetText(ElapsedTimeText(*figures.elapsed_seconds));
        Item(IDC_TRACK_LENGTH).SetText(FormatDistance(figures.length).WithUnit());
        if (figures.average_speed)
            Item(IDC_TRACK_SPEED).SetText(FormatSpeed(*figures.average_speed).WithUnit());
        Item(IDC_TRACK_AREA).SetText(FormatArea(figures.SquareMetres(TrackXScale(object_))).WithUnit());
    }
};

class CTrackPointsPage : public CObjectPage {
public:
    explicit CTrackPointsPage(rgn_t& track) : CObjectPage(IDD_TRACK_POINTS, track), table_(track) {}

private:
    void OnInit() override { ShowTable(List(IDC_GPS_POINTS), table_); }

    std::optional<LRESULT> OnMessage(UINT message, WPARAM, LPARAM lparam) override {
        return HandleTableList(List(IDC_GPS_POINTS), table_, message, lparam);
    }

    CTrackPointTable table_;
};

class CRoutePage : public CGpsItemPage {
public:
    explicit CRoutePage(rgn_t& route) : CGpsItemPage(IDD_ROUTE, route), table_(route) {}

private:
    void OnInit() override {
        const auto& info = GpsInfoOrDefault<route_info_t>(object_);
        InitTexts(info.link);
        InitProfileButton();
        ShowTime(info.time);
        ShowTable(List(IDC_GPS_POINTS), table_);
        OnOpenItem(IDC_GPS_POINTS, [this] {
            const int row = List(IDC_GPS_POINTS).SelectedItem();
            if (rgn_t* waypoint = row == kNoItem ? nullptr : table_.WaypointAt(row))
                ShowObjectPropertiesSheet(*waypoint);
        });
    }

    std::optional<LRESULT> OnMessage(UINT message, WPARAM, LPARAM lparam) override {
        return HandleTableList(List(IDC_GPS_POINTS), table_, message, lparam);
    }

    CRoutePointTable table_;
};

}  // namespace

page_ptr_t MakeWaypointPage(rgn_t& waypoint) {
    return std::make_unique<CWaypointPage>(waypoint);
}

page_ptr_t MakeTrackPage(rgn_t& track) {
    return std::make_unique<CTrackPage>(track);
}

page_ptr_t MakeTrackPointsPage(rgn_t& track) {
    return std::make_unique<CTrackPointsPage>(track);
}

page_ptr_t MakeRoutePage(rgn_t& route) {
    return std::make_unique<CRoutePage>(route);
}
