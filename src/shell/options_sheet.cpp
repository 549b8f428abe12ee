#include "shell/options_sheet.h"

#include <algorithm>

#include "core/drawing_defaults.h"
#include "core/host.h"
#include "core/options.h"
#include "core/types/type_set.h"
#include "core/units.h"
#include "resources/options_ids.h"
#include "resources/picture_ids.h"
#include "resources/string_ids.h"
#include "shell/dialogs/property_sheet.h"
#include "shell/languages.h"
#include "shell/menus.h"
#include "shell/shortcuts.h"
#include "shell/view/view_flags.h"

namespace {

constexpr unsigned kMaxPixels = 50;

// Each value is named once, where its control is filled; the page then knows how to store it.
class COptionsPage : public CPropertyPage {
protected:
    using CPropertyPage::CPropertyPage;

    // Runs when the values have been stored.
    virtual void TakeEffect() = 0;

    void BindCheck(int id, bool& flag) {
        Item(id).SetChecked(flag);
        stores_.push_back([this, id, &flag] { flag = Item(id).IsChecked(); });
        SetChangedBy({id});
    }

    void BindPixels(int id, int& pixels) {
        Item(id).SetInt(pixels);
        stores_.push_back([this, id, &pixels] { pixels = std::clamp(Item(id).UInt().value_or(0), 1u, kMaxPixels); });
        SetChangedBy({id});
    }

    void BindWidth(int id, const width_option_t& option) {
        Item(id).SetInt(option.Read());
        stores_.push_back([this, id, option] { option.Write(Item(id).UInt().value_or(0)); });
        SetChangedBy({id});
    }

    void BindColor(int swatch_id, int button_id, const color_option_t& option) {
        const swatch_t swatch = Swatch(swatch_id);
        swatch.SetColor(option.Read());
        stores_.push_back([swatch, option] { option.Write(swatch.Color()); });
        OnClick(button_id, [this, swatch] {
            if (swatch.Choose())
                SetChanged();
        });
    }

    // A choice is a text of the string table and its value.
    template <typename Value>
    void BindChoice(int id, Value& value, std::initializer_list<std::pair<string_id_t, Value>> choices) {
        const combo_t combo = Combo(id);
        for (const auto& [text, choice] : choices)
            combo.Add(GetResString(text), choice);
        combo.Select(value);
        stores_.push_back([combo, &value] { value = combo.Selected<Value>().value_or(value); });
        SetChangedBy({id});
    }

    bool OnApply() override {
        for (const handler_t& store : stores_)
            store();
        TakeEffect();
        return true;
    }

private:
    std::vector<handler_t> stores_;
};

class CEditingPage : public COptionsPage {
public:
    CEditingPage() : COptionsPage(IDD_OPTIONS_EDITING) {}

private:
    void OnInit() override {
        BindCheck(IDC_OPTION_SNAP_TO_GRID, g_OptionSnapToGrid);
        BindCheck(IDC_OPTION_STICK, g_OptionStick);
        BindPixels(IDC_OPTION_SNAP_BOX_SIZE, g_SnapBoxSize);
        BindPixels(IDC_OPTION_SNAP_DISTANCE, g_SnapDistance);
        BindCheck(IDC_OPTION_SWITCH_MODES, g_OptionSwitchModeStates);
        BindCheck(IDC_OPTION_KEEP_CLIPPERS, g_OptionKeepClippersOnBoolOp);
        BindColor(IDC_OPTION_NEW_SWATCH, IDC_OPTION_NEW_COLOR, kNewObjectColor);
        BindWidth(IDC_OPTION_NEW_WIDTH, kNewObjectWidth);

        for (const type_set_t* type_set : g_TypeSets) {
            if (type_set != &g_NullTypeSet)
                Combo(IDC_OPTION_TYPE_SET).Add(type_set->title, type_set);
        }
        Combo(IDC_OPTION_TYPE_SET).Select(&GetDefaultTypeSet());
        SetChangedBy({IDC_OPTION_TYPE_SET});
    }

    void TakeEffect() override {
        SaveStartupOptions();
        if (const auto type_set = Combo(IDC_OPTION_TYPE_SET).Selected<const type_set_t*>())
            SetDefaultTypeSet(**type_set);
        RedrawMap();
    }
};

class CViewPage : public COptionsPage {
public:
    CViewPage() : COptionsPage(IDD_OPTIONS_VIEW) {}

private:
    void OnInit() override {
        BindColor(IDC_OPTION_BACKGROUND_SWATCH, IDC_OPTION_BACKGROUND_COLOR, kBackgroundColor);
        BindColor(IDC_OPTION_TRACK_SWATCH, IDC_OPTION_TRACK_COLOR, kTrackColor);
        BindWidth(IDC_OPTION_TRACK_WIDTH, kTrackWidth);
        BindColor(IDC_OPTION_ROUTE_SWATCH, IDC_OPTION_ROUTE_COLOR, kRouteColor);
        BindWidth(IDC_OPTION_ROUTE_WIDTH, kRouteWidth);
        BindCheck(IDC_OPTION_TIP_TYPE, g_MapTipFlags.type);
        BindCheck(IDC_OPTION_TIP_STREET, g_MapTipFlags.street_and_number);
        BindCheck(IDC_OPTION_TIP_CITY, g_MapTipFlags.city);
        BindCheck(IDC_OPTION_TIP_ZIP, g_MapTipFlags.zip);
        BindCheck(IDC_OPTION_TIP_PHONE, g_MapTipFlags.phone);
        BindCheck(IDC_OPTION_TIP_COMMENT, g_MapTipFlags.comment);
        BindCheck(IDC_OPTION_TIP_SIZE, g_MapTipFlags.length_or_area);

        Item(IDC_OPTION_HATCHED_FILL).SetButtonIcon(kIconHatchedFill);
        Item(IDC_OPTION_HOLLOW_FILL).SetButtonIcon(kIconHollowFill);
        Item(GetTransparentPolygonFill() ? IDC_OPTION_HATCHED_FILL : IDC_OPTION_HOLLOW_FILL).SetChecked(true);
        OnChange({IDC_OPTION_HATCHED_FILL, IDC_OPTION_HOLLOW_FILL}, [this] {
            if (IsHatched() != GetTransparentPolygonFill())
                SetChanged();
        });
    }

    void TakeEffect() override {
        SetTransparentPolygonFill(IsHatched());
        SaveMapTipFlags();
        RedrawMap();
    }

    bool IsHatched() const { return Item(IDC_OPTION_HATCHED_FILL).IsChecked(); }
};

class CUnitsPage : public COptionsPage {
public:
    CUnitsPage() : COptionsPage(IDD_OPTIONS_UNITS) {}

private:
    void OnInit() override {
        BindChoice(IDC_OPTION_ELEVATION, g_ElevationUnit, {{IDS_UNIT_METRES, kMetres}, {IDS_UNIT_FEET, kFeet}});
        BindChoice(IDC_OPTION_DISTANCE, g_DistanceUnit,
                   {{IDS_DISTANCE_METRIC, distance_unit_t::kMetric},
                    {IDS_DISTANCE_NAUTICAL, distance_unit_t::kNautical},
                    {IDS_DISTANCE_STATUTE, distance_unit_t::kStatute}});
        BindChoice(IDC_OPTION_AREA, g_AreaUnit,
                   {{IDS_AREA_METRIC, area_unit_t::kMetric},
                    {IDS_AREA_STATUTE, area_unit_t::kStatute},
                    {IDS_AREA_HECTARES, area_unit_t::kHectares},
                    {IDS_AREA_ACRES, area_unit_t::kAcres}});
        BindChoice(IDC_OPTION_AZIMUTH, g_AzimuthFormat,
                   {{IDS_AZIMUTH_DEGREES, azimuth_format_t::kDegrees},
                    {IDS_AZIMUTH_COMPASS_POINTS, azimuth_format_t::kCompassPoints}});
        BindChoice(IDC_OPTION_POSITION, g_PositionFormat,
                   {{IDS_POSITION_SIGNED_DEGREES, position_format_t::kSignedDegrees},
                    {IDS_POSITION_DEGREES, position_format_t::kDegrees},
                    {IDS_POSITION_MINUTES, position_format_t::kMinutes},
                    {IDS_POSITION_SECONDS, position_format_t::kSeconds}});
    }

    void TakeEffect() override {
        SaveUnitSettings();
        const bool new_elevation = std::exchange(shown_elevation_, g_ElevationUnit) != g_ElevationUnit;
        const bool new_distance = std::exchange(shown_distance_, g_DistanceUnit) != g_DistanceUnit;
        if (new_distance)
            RefillScalePresets();
        if (new_elevation || new_distance)
            RedrawMap();
        if (std::exchange(shown_position_, g_PositionFormat) != g_PositionFormat)
            InvalidateMapView();
    }

    // What the map was last drawn with.
    elevation_unit_t shown_elevation_ = g_ElevationUnit;
    distance_unit_t shown_distance_ = g_DistanceUnit;
    position_format_t shown_position_ = g_PositionFormat;
};

class CGeneralPage : public COptionsPage {
public:
    CGeneralPage() : COptionsPage(IDD_OPTIONS_GENERAL) {}

private:
    void OnInit() override {
        for (int index = 0; index < GetLanguageCount(); ++index)
            Combo(IDC_OPTION_LANGUAGE).Add(GetLanguageName(index), index);
        Combo(IDC_OPTION_LANGUAGE).Select(GetCurrentLanguage());
        for (int index = 0; const shortcut_table_t& table : g_Shortcuts.Tables())
            Combo(IDC_OPTION_SHORTCUTS).Add(table.name, index++);
        Combo(IDC_OPTION_SHORTCUTS).Select(g_Shortcuts.Current());
        SetChangedBy({IDC_OPTION_LANGUAGE, IDC_OPTION_SHORTCUTS});
        BindCheck(IDC_OPTION_SMOOTH_FONTS, g_OptionHighQualityFonts);
    }

    void TakeEffect() override {
        const int language = Combo(IDC_OPTION_LANGUAGE).Selected().value();
        if (language != GetCurrentLanguage()) {
            SelectLanguage(language);
            ReloadMainMenu();
        }
        g_Shortcuts.Select(Combo(IDC_OPTION_SHORTCUTS).Selected().value());
        g_Shortcuts.StoreChoice();
        SaveStartupOptions();
        UpdateCommandUI();
    }
};

}  // namespace

void ShowOptionsSheet(int start_page) {
    CEditingPage editing;
    CViewPage view;
    CUnitsPage units;
    CGeneralPage general;
    RunPropertySheet("Options", {&editing, &view, &units, &general}, start_page);
}
