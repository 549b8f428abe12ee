// Combo boxes that the shape file and drawing wizards both have.
#pragma once

#include "import/import_target.h"
#include "shell/dialogs/controls.h"

struct type_set_t;

// A document that has a type set allows no other. The items carry `const type_set_t*`; returns the one selected.
const type_set_t& FillImportTypeSets(combo_t combo);
// The items carry `const translit_table_t*`.
void FillTransliterations(combo_t combo, const label_coding_t& coding);
