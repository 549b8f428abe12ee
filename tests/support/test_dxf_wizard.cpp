// In the engine's tests the user of the drawing wizard asks for as many objects as can be had, on level 0.
#include "import/dxf/dxf_wizard.h"

load_result_t RunDxfWizard(CDxfWizard& wizard, const std::string&) {
    wizard.SetBlocksMode(dxf_blocks_mode_t::kObjects);
    wizard.SetClosedMode(dxf_closed_mode_t::kPolygons);
    wizard.levels = {0};
    return load_result_t::kLoaded;
}
