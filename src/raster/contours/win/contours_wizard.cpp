#include "raster/contours/win/contours_wizard.h"

#include "core/document.h"
#include "core/drawing_defaults.h"
#include "core/types/type_set.h"
#include "import/win/levels_page.h"
#include "raster/contours/contours.h"
#include "resources/contours_ids.h"
#include "resources/string_ids.h"
#include "shell/app.h"

namespace {

// A check box that switches a filter on, and the edit of its limit.
struct filter_controls_t {
    int check;
    int edit;
    float contour_options_t::*limit;
};

constexpr filter_controls_t kFilters[] = {
    {IDC_CONTOUR_AREA_FILTER, IDC_CONTOUR_MIN_AREA, &contour_options_t::min_area},
    {IDC_CONTOUR_LENGTH_FILTER, IDC_CONTOUR_MIN_LENGTH, &contour_options_t::min_length},
};
// What a filter starts from, and is raised to when it is switched on.
constexpr float kSmallestLimit = 10;

class CContourParamsPage : public CWizardPage {
public:
    CContourParamsPage(height_range_t range, contour_options_t& options)
        : CWizardPage(IDD_CONTOUR_PARAMS, kBannerContours), range_(range), options_(options) {}

private:
    void OnInit() override {
        FillTypeSets();
        Item(IDC_CONTOUR_RANGE).SetTextF("%0.2f-%0.2f", range_.min, range_.max);
        Item(IDC_CONTOUR_INTERVAL).SetTextF("%0.2f", options_.interval);
        const combo_t unit = Combo(IDC_CONTOUR_UNIT);
        unit.Add(GetResString(IDS_UNIT_METRES), kMetres);
        unit.Add(GetResString(IDS_UNIT_FEET), kFeet);
        unit.Select(options_.interval_unit);
        const combo_t step = Combo(IDC_CONTOUR_STEP);
        step.Add("Minor land contour", contour_step_t::kMinor);
        step.Add("Intermed. land contour", contour_step_t::kIntermediate);
        step.Add("Major land contour", contour_step_t::kMajor);
        step.Select(options_.step);
        Item(IDC_CONTOUR_SPIKES).SetChecked(options_.remove_spikes);

        for (const filter_controls_t& filter : kFilters) {
            Item(filter.edit).SetTextF("%0.2f", kSmallestLimit);
            Item(filter.edit).Enable(false);
            OnClick(filter.check, [this, filter] { SwitchFilter(filter); });
        }
        OnChange({IDC_CONTOUR_INTERVAL, IDC_CONTOUR_MIN_AREA, IDC_CONTOUR_MIN_LENGTH}, [this] { CheckNumbers(); });
    }

    void FillTypeSets() const {
        const combo_t sets = Combo(IDC_CONTOUR_TYPE_SET);
        const bool is_free = options_.type_set == &g_NullTypeSet;
        for (const type_set_t* set : g_TypeSets) {
            if (is_free ? set->flags & kTypeSetHasElevations : set == options_.type_set)
                sets.Add(set->title, set);
        }
        if (!is_free || !sets.Select(&GetDefaultTypeSet()))
            sets.SelectIndex(0);
        sets.Enable(is_free);
    }

    void SwitchFilter(const filter_controls_t& filter) {
        const bool on = Item(filter.check).IsChecked();
        Item(filter.edit).Enable(on);
        if (on && Item(filter.edit).LeadingNumber() < kSmallestLimit)
            Item(filter.edit).SetTextF("%0.2f", kSmallestLimit);
        CheckNumbers();
    }

    void CheckNumbers() {
        const auto is_positive = [this](int id) { return Item(id).Number().value_or(0) > 0; };
        EnableNext(is_positive(IDC_CONTOUR_INTERVAL) && std::ranges::all_of(kFilters, [&](const auto& filter) {
                       return !Item(filter.check).IsChecked() || is_positive(filter.edit);
                   }));
    }

    bool OnNext() override {
        options_.type_set = *Combo(IDC_CONTOUR_TYPE_SET).Selected<const type_set_t*>();
        options_.interval = Item(IDC_CONTOUR_INTERVAL).LeadingNumber();
        options_.interval_unit = *Combo(IDC_CONTOUR_UNIT).Selected<elevation_unit_t>();
        options_.only_one = Item(IDC_CONTOUR_ONLY_ONE).IsChecked();
        options_.step = *Combo(IDC_CONTOUR_STEP).Selected<contour_step_t>();
        options_.remove_spikes = Item(IDC_CONTOUR_SPIKES).IsChecked();
        for (const filter_controls_t& filter : kFilters)
            options_.*filter.limit = Item(filter.check).IsChecked() ? Item(filter.edit).LeadingNumber() : 0;
        return true;
    }

    height_range_t range_;
    contour_options_t& options_;
};

}  // namespace

void GenerateContoursFromSelection() {
    const std::lock_guard lock(g_MapLock);
    const auto item = std::ranges::find_if(g_Selection, [](const auto& selected) { return selected.height_map; });
    if (item == g_Selection.end())
        return;
    const height_map_t& heights = *item->height_map;

    contour_options_t options{.type_set = g_Map.type_set};
    CContourParamsPage parameters(heights.Range(), options);
    CLevelsPage levels(options.levels);
    if (RunWizard(GetResString(IDS_CONTOURS_TITLE), {&parameters, &levels}) != wizard_result_t::kFinished)
        return;
    const CWaitCursor wait_cursor;
    GenerateContours(heights, options);
    RedrawChangedLevels();
    UpdateCommandUI();
}
