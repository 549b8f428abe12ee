#include "editing/mapops/convert_labels.h"

#include "core/label_text.h"
#include "core/letter_case.h"
#include "core/text_scan.h"
#include "core/transliteration.h"
#include "core/types/type_set.h"
#include "core/units.h"
#include "editing/mapops/map_walk.h"
#include "editing/undo.h"
#include "platform/code_pages.h"

namespace {

using enum label_conversion_t;

// Takes the code of two or four digits with which the text starts, if any.
std::string_view TakeLabelCode(std::string_view& text) {
    if (!text.starts_with(kLabelCodeStart))
        return {};
    for (const size_t digits : {2, 4}) {
        const std::string_view code = text.substr(0, kLabelCodeStart.size() + digits + 1);
        if (code.size() > kLabelCodeStart.size() + digits && code.back() == ']') {
            text.remove_prefix(code.size());
            return code;
        }
    }
    return {};
}

// Validation writes the Western code page into maps with Cyrillic labels too, so that one tells nothing.
unsigned CodePageOfLabels() {
    constexpr unsigned kWestern = 1252;
    const unsigned code_page = g_Map.header.CodePage;
    return code_page != kWestern && IsCodePageInstalled(code_page) ? code_page : kAnsiCodePage;
}

std::string ChangeCase(std::string_view label, label_conversion_t conversion, alphabet_t& alphabet) {
    std::string result;
    bool letter_seen = false;
    bool in_word = false;
    while (!label.empty()) {
        if (const std::string_view code = TakeLabelCode(label); !code.empty()) {
            result += code;
            in_word = false;
            continue;
        }
        const character_t& character = alphabet.FirstOf(label);
        label.remove_prefix(character.length);
        const bool capital = conversion == kUpperCase ||
                             (conversion == kCapitalize && character.letter && !letter_seen) ||
                             (conversion == kCapitalizeWords && character.letter_or_digit && !in_word);
        result += capital ? character.upper : character.lower;
        letter_seen |= character.letter;
        in_word = character.letter_or_digit;
    }
    return result;
}

std::string TransliterateLabel(std::string_view label, const translit_table_t& table) {
    std::string result;
    while (!label.empty()) {
        std::string_view code;
        std::string_view rest = label;
        while (!rest.empty() && (code = TakeLabelCode(rest)).empty())
            rest.remove_prefix(1);
        result.append(table.Transliterate(label.substr(0, label.size() - rest.size() - code.size()))).append(code);
        label = rest;
    }
    return result;
}

std::string ConvertElevation(const rgn_t& object, float factor) {
    const std::string_view label = object.label;
    size_t start = 0;
    if (!g_Map.type_set->IsElevationObject(object)) {
        const size_t code = label.find(kLabelElevationCode);
        if (!g_Map.type_set->HasLabelElevation(object) || code == label.npos)
            return std::string(label);
        start = code + kLabelElevationCode.size();
    }
    const std::optional<float> value = ParseFloat(label.substr(start));
    if (!value)
        return std::string(label);
    // Adding zero turns a negative zero into a plain one.
    return std::string(label.substr(0, start)) + Format("%.0f", std::round(*value * factor) + 0.0);
}

class CConvertLabelsAction : public CWholeMapAction {
public:
    CConvertLabelsAction(label_conversion_t conversion, const translit_table_t* table)
        : conversion_(conversion), table_(table) {}

    std::string GetName() const override {
        constexpr const char* kNames[] = {"upper case",           "lower case",           "capitalize",
                                          "capitalize all words", "transliterate labels", "meters to feet",
                                          "feet to meters"};
        return kNames[static_cast<int>(conversion_)];
    }

    bool Execute() override {
        bool& changed = TrackChanges();
        alphabet_t alphabet(CodePageOfLabels());
        ForEachMapObject({kPoint, kPolyline, kPolygon}, [&](rgn_t& object) {
            const std::string label = Convert(object, alphabet);
            if (object.label == label)
                return;
            // The label is made before it replaces the old one.
            object.label = label;
            changed = true;
            object.SetFlag(kRgnModified);
            object.RefreshLabel();
        });
        SetStatusReady();
        return true;
    }

private:
    std::string Convert(const rgn_t& object, alphabet_t& alphabet) const {
        switch (conversion_) {
            case kTransliterate:
                return table_ ? TransliterateLabel(object.label, *table_) : std::string(object.label.View());
            case kMetresToFeet: return ConvertElevation(object, kFeetPerMetre);
            case kFeetToMetres: return ConvertElevation(object, kMetresPerFoot);
            default: return ChangeCase(object.label, conversion_, alphabet);
        }
    }

    label_conversion_t conversion_;
    const translit_table_t* table_;
};

}  // namespace

void ConvertAllLabels(label_conversion_t conversion, const translit_table_t* table) {
    PerformAction<CConvertLabelsAction>(conversion, table);
    RedrawMap();
}
