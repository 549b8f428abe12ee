// What the shape file and drawing wizards share: two combo boxes, and the way they are run.
#pragma once

#include <string>
#include <vector>

#include "import/import_target.h"
#include "shell/dialogs/controls.h"
#include "shell/dialogs/wizard.h"

enum class load_result_t;

struct type_set_t;

// A document that has a type set allows no other. The items carry `const type_set_t*`; returns the one selected.
const type_set_t& FillImportTypeSets(combo_t combo);
// The items carry `const translit_table_t*`.
void FillTransliterations(combo_t combo, const label_coding_t& coding);

// Runs the pages as the import wizard of the file at the path, and gives the outcome as its loader reports it.
load_result_t RunImportWizard(const std::string& path, const std::vector<CWizardPage*>& pages);
