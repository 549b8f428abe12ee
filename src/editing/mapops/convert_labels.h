// The whole-map action that converts every label. The special codes in a label, such as "~[0x1f]", stay as they are.
#pragma once

class translit_table_t;

// The values are stored in the settings.
enum class label_conversion_t : int {
    kUpperCase,
    kLowerCase,
    kCapitalize,
    kCapitalizeWords,
    kTransliterate,
    kMetresToFeet,
    kFeetToMetres,
};

// Without a table, transliteration changes nothing. Redraws the map.
void ConvertAllLabels(label_conversion_t conversion, const translit_table_t* table);
