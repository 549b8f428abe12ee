// In the engine's tests the user of the shape file wizard takes all that it suggests, on two levels.
#include "core/types/type_set.h"
#include "import/shp/shp_import.h"

load_result_t RunShpImportWizard(shp_import_t& import, const std::string&) {
    import.SetTypeSet(g_GarminTypeSet);
    import.label_field = GuessLabelField(import.table);
    import.bindings = BindDefaultFields(import.table, import.kind);
    import.coords.Apply(RecallCoordChoice(import.coords.source_bounds));
    import.levels = {0, 1};
    return load_result_t::kLoaded;
}
