#include "import/win/import_controls.h"

#include "core/document.h"
#include "core/drawing_defaults.h"
#include "core/paths.h"
#include "core/transliteration.h"
#include "core/types/type_set.h"
#include "formats/map/map_loader.h"

const type_set_t& FillImportTypeSets(combo_t combo) {
    const type_set_t* const of_document = [] {
        const std::lock_guard lock(g_MapLock);
        return g_Map.type_set;
    }();
    const bool is_free = of_document == &g_NullTypeSet;
    for (const type_set_t* set : g_TypeSets) {
        if (is_free ? set != &g_NullTypeSet : set == of_document)
            combo.Add(set->title, set);
    }
    if (!is_free || !combo.Select(&GetDefaultTypeSet()))
        combo.SelectIndex(0);
    combo.Enable(is_free);
    return **combo.Selected<const type_set_t*>();
}

void FillTransliterations(combo_t combo, const label_coding_t& coding) {
    combo.Add("Don't transliterate", nullptr);
    for (const translit_table_t& table : LoadTranslitTables())
        combo.Add(table.name, &table);
    combo.Select(coding.Table());
}

load_result_t RunImportWizard(const std::string& path, const std::vector<CWizardPage*>& pages) {
    // The name alone: a whole path would run out of the caption.
    switch (RunWizard("Import " + std::string(PathFileName(path)), pages)) {
        case wizard_result_t::kFinished: return load_result_t::kLoaded;
        case wizard_result_t::kCancelled: return load_result_t::kCancelled;
        case wizard_result_t::kFailed: break;
    }
    return load_result_t::kFailed;
}
