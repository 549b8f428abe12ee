// The page of a road's routing parameters.
#include "core/host.h"
#include "editing/attribute_actions.h"
#include "editing/sheets/object_pages.h"
#include "resources/object_sheet_ids.h"

namespace {

constexpr const char* kSpeedNames[] = {
    "(0) 3 MPH / 5 KPH",   "(1) 15 MPH / 20 KPH", "(2) 25 MPH / 40 KPH",  "(3) 35 MPH / 60 KPH",
    "(4) 50 MPH / 80 KPH", "(5) 60 MPH / 90 KPH", "(6) 70 MPH / 110 KPH", "(7) No speed limit",
};
constexpr const char* kClassNames[] = {
    "(0) Residential street/Alley/Unpaved road/Trail",
    "(1) Roundabout/Collector",
    "(2) Arterial street/Other HW",
    "(3) Principal HW",
    "(4) Major HW/Ramp",
};

constexpr struct {
    int id;
    route_param_t::field_t field;
    std::span<const char* const> names;
} kCombos[] = {{IDC_ROAD_SPEED, route_param_t::kSpeedClass, kSpeedNames},
               {IDC_ROAD_CLASS, route_param_t::kRoadClass, kClassNames}};

// Calls visit(id, field) for each check box.
template <typename Visit>
void ForEachBox(Visit visit) {
    visit(IDC_ROAD_ONE_WAY, route_param_t::kOneWay);
    visit(IDC_ROAD_TOLL, route_param_t::kToll);
    for (int traffic = 0; traffic < route_param_t::kAccessCount; ++traffic)
        visit(IDC_ROAD_NO_EMERGENCY + traffic, route_param_t::Denied(traffic));
}

class CRoadPage : public CObjectPage {
public:
    explicit CRoadPage(rgn_t& object) : CObjectPage(IDD_OBJECT_ROAD, object) {}

private:
    void OnInit() override {
        const rgn_extra_t& extra = object_.ExtraOrDefault();
        for (const auto& [id, field, names] : kCombos) {
            for (int value = 0; const char* name : names)
                Combo(id).Add(name, value++);
            Combo(id).Select(extra.route_param.Get(field));
            SetChangedBy({id});
        }
        ForEachBox([&](int id, route_param_t::field_t field) {
            Item(id).SetChecked(extra.route_param.Get(field));
            SetChangedBy({id});
        });
        Item(IDC_ROAD_ID).SetText(extra.road_id == kNoRoadId ? "-" : Format("%u", extra.road_id));
    }

    bool ApplyToObject() override {
        route_param_t parameters = object_.ExtraOrDefault().route_param;
        for (const auto& [id, field, names] : kCombos)
            parameters.Set(field, Combo(id).Selected().value_or(parameters.Get(field)));
        ForEachBox([&](int id, route_param_t::field_t field) { parameters.Set(field, Item(id).IsChecked()); });
        SetObjectRouteParam(object_, parameters);
        RedrawMap();
        return true;
    }
};

}  // namespace

page_ptr_t MakeRoadPage(rgn_t& object) {
    return std::make_unique<CRoadPage>(object);
}
