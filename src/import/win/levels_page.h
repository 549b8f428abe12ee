// The last page of the import and contour wizards: which of the document's levels receive the new objects.
#pragma once

#include <cstdint>
#include <vector>

#include "shell/dialogs/wizard.h"

class CLevelsPage : public CWizardPage {
public:
    // Finish stores the ticked levels, in rising order; there may be none.
    explicit CLevelsPage(std::vector<uint8_t>& chosen);

private:
    void OnInit() override;
    bool OnNext() override;

    std::vector<uint8_t>& chosen_;
};
