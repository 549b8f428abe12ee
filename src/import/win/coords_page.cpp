#include "import/win/coords_page.h"

#include "resources/coords_page_ids.h"

CCoordsPage::CCoordsPage(import_coords_t& coords) : CWizardPage(IDD_COORDS_PAGE), coords_(coords) {}

void CCoordsPage::OnInit() {
    choice_ = RecallCoordChoice(coords_.source_bounds);
    ShowBounds({IDC_SOURCE_X_MIN, IDC_SOURCE_X_MAX, IDC_SOURCE_Y_MIN, IDC_SOURCE_Y_MAX}, coords_.source_bounds);
    FillCombos();
    SetCoordControls();
    ApplyImportCoords();

    OnChange({IDC_COORD_SYSTEM}, [this] {
        choice_.system = Combo(IDC_COORD_SYSTEM).Selected<coord_system_t>().value_or(choice_.system);
        SetCoordControls();
        AllowLeaving(true);
        ApplyImportCoords();
    });
    OnChange({IDC_COORD_DATUM, IDC_COORD_ZONE}, [this] {
        choice_.datum = Combo(IDC_COORD_DATUM).Selected<size_t>().value_or(choice_.datum);
        choice_.zone = Combo(IDC_COORD_ZONE).Selected().value_or(choice_.zone);
        ApplyImportCoords();
    });
    OnChange({IDC_CENTRAL_MERIDIAN, IDC_FALSE_EASTING, IDC_FALSE_NORTHING}, [this] { OnNumberChanged(); });
}

void CCoordsPage::FillCombos() const {
    for (const auto& [name, id] : kCoordSystemNames)
        Combo(IDC_COORD_SYSTEM).Add(name, id);
    Combo(IDC_COORD_SYSTEM).Select(choice_.system);
    for (int zone = 1; zone <= kUtmZoneCount; ++zone)
        Combo(IDC_COORD_ZONE).Add(Format("%d", zone), zone);
    Combo(IDC_COORD_ZONE).Select(choice_.zone);
    for (size_t index = 0; index < Datums().size(); ++index)
        Combo(IDC_COORD_DATUM).Add(Datums()[index].name, index);
    Combo(IDC_COORD_DATUM).Select(choice_.datum);
}

// A system allows one of the radio buttons at most, so they only inform.
void CCoordsPage::SetCoordControls() {
    using enum meridian_source_t;
    const std::optional<meridian_source_t> source = MeridianSourceOf(choice_.system);
    EnableItems({IDC_MERIDIAN_OF_ZONE, IDC_COORD_ZONE}, source == kZone);
    EnableItems({IDC_MERIDIAN_OF_PREFIX}, source == kEastingPrefix);
    EnableItems({IDC_MERIDIAN_ENTERED, IDC_CENTRAL_MERIDIAN, IDC_FALSE_EASTING, IDC_FALSE_NORTHING},
                source == kEntered);
    if (source)
        CheckRadio({IDC_MERIDIAN_OF_ZONE, IDC_MERIDIAN_OF_PREFIX, IDC_MERIDIAN_ENTERED}, static_cast<int>(*source));

    filling_ = true;
    Item(IDC_CENTRAL_MERIDIAN).SetTextF("%0.5f", choice_.central_meridian);
    if (const std::optional<point_t> origin = FalseOriginOf(choice_)) {
        Item(IDC_FALSE_EASTING).SetTextF("%0.1f", origin->x);
        Item(IDC_FALSE_NORTHING).SetTextF("%0.1f", origin->y);
    }
    filling_ = false;
}

void CCoordsPage::OnNumberChanged() {
    if (filling_)
        return;
    const std::optional<float> meridian = Item(IDC_CENTRAL_MERIDIAN).Number();
    const std::optional<float> easting = Item(IDC_FALSE_EASTING).Number();
    const std::optional<float> northing = Item(IDC_FALSE_NORTHING).Number();
    const bool readable = meridian && easting && northing;
    AllowLeaving(readable);
    if (!readable)
        return;
    choice_.central_meridian = *meridian;
    choice_.false_origin = {*easting, *northing};
    ApplyImportCoords();
}

void CCoordsPage::AllowLeaving(bool allowed) {
    EnableNext(allowed);
    if (!allowed)
        Sheet().Send(PSM_SETWIZBUTTONS, 0, 0);
}

void CCoordsPage::ApplyImportCoords() {
    RememberCoordChoice(choice_);
    coords_.Apply(choice_);
    ShowBounds({IDC_TARGET_WEST, IDC_TARGET_EAST, IDC_TARGET_SOUTH, IDC_TARGET_NORTH},
               coords_.source_bounds.IsEmpty() ? rect_t() : coords_.TargetBounds());
}

void CCoordsPage::ShowBounds(const edge_ids_t& ids, const std::optional<rect_t>& bounds) const {
    const rect_t rect = bounds.value_or(rect_t());
    const float edges[] = {rect.x0, rect.x1, rect.y0, rect.y1};
    for (size_t i = 0; i < ids.size(); ++i)
        Item(ids[i]).SetText(!bounds ? "(error)" : rect.IsEmpty() ? "-" : Format("%0.5f", edges[i]));
}
