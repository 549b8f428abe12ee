// The page of the import wizards on which the user names the source's coordinate system and datum.
#pragma once

#include <array>

#include "import/import_coords.h"
#include "shell/dialogs/wizard.h"

class CCoordsPage : public CWizardPage {
public:
    // Each change is applied to `coords` and remembered at once, so it also outlasts a cancelled wizard.
    explicit CCoordsPage(import_coords_t& coords);

private:
    using edge_ids_t = std::array<int, 4>;  // For x0, x1, y0 and y1.

    void OnInit() override;

    void FillCombos() const;
    void SetCoordControls();
    void OnNumberChanged();
    void AllowLeaving(bool allowed);
    void ApplyImportCoords();
    void ShowBounds(const edge_ids_t& ids, const std::optional<rect_t>& bounds) const;

    import_coords_t& coords_;
    coord_choice_t choice_;
    bool filling_ = false;  // The edits also report the page's own changes.
};
