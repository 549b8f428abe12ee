#include "editing/mapops/win/map_operation_dialogs.h"

#include "core/document.h"
#include "core/text_scan.h"
#include "core/transliteration.h"
#include "core/types/type_set.h"
#include "editing/mapops/convert_labels.h"
#include "editing/mapops/cut_map.h"
#include "platform/language.h"
#include "platform/settings.h"
#include "resources/map_operations_ids.h"
#include "shell/dialogs/dialog.h"

namespace {

constexpr char kWidthSetting[] = "SliceMap_Width";
constexpr char kHeightSetting[] = "SliceMap_Height";
constexpr size_t kCellTextSize = 32;
constexpr char kDefaultCell[] = "0.040";
// As text, so that it rounds as the same text does when typed.
constexpr char kTooSmallCell[] = "0.0001";
constexpr char kConversionSetting[] = "ConvertLabels_Action";

class CSliceMapDialog final : public CDialog {
public:
    CSliceMapDialog() : CDialog(IDD_SLICE_MAP) {}

    bool HasCell() const { return std::min(width, height) > ParseFloat(kTooSmallCell); }

    float width = 0;
    float height = 0;

private:
    void OnInit() override {
        Item(IDC_SLICE_WIDTH).SetText(ReadSettingString(kWidthSetting, kDefaultCell, kCellTextSize));
        Item(IDC_SLICE_HEIGHT).SetText(ReadSettingString(kHeightSetting, kDefaultCell, kCellTextSize));
        OnChange({IDC_SLICE_WIDTH, IDC_SLICE_HEIGHT}, [this] { Item(IDOK).Enable(ReadCell()); });
    }

    bool OnOk() override {
        WriteSettingString(kWidthSetting, Item(IDC_SLICE_WIDTH).Text());
        WriteSettingString(kHeightSetting, Item(IDC_SLICE_HEIGHT).Text());
        ReadCell();
        return true;
    }

    bool ReadCell() {
        width = Item(IDC_SLICE_WIDTH).Number().value_or(0);
        height = Item(IDC_SLICE_HEIGHT).Number().value_or(0);
        return HasCell();
    }
};

// In the order of label_conversion_t.
constexpr std::initializer_list<int> kConversionButtons = {
    IDC_LABELS_UPPER_CASE,    IDC_LABELS_LOWER_CASE,     IDC_LABELS_CAPITALIZE,    IDC_LABELS_CAPITALIZE_WORDS,
    IDC_LABELS_TRANSLITERATE, IDC_LABELS_METRES_TO_FEET, IDC_LABELS_FEET_TO_METRES};

class CConvertLabelsDialog final : public CDialog {
public:
    CConvertLabelsDialog() : CDialog(IDD_CONVERT_LABELS) {}

    label_conversion_t conversion = label_conversion_t::kTransliterate;
    const translit_table_t* table = nullptr;

private:
    void OnInit() override {
        const int stored = ReadSettingInt(kConversionSetting, 0);
        const bool is_known = stored >= 0 && stored < std::ssize(kConversionButtons);
        CheckRadio(kConversionButtons, is_known ? stored : static_cast<int>(conversion));
        EnableItems({IDC_LABELS_METRES_TO_FEET, IDC_LABELS_FEET_TO_METRES},
                    g_Map.type_set->flags & kTypeSetHasElevations);

        const combo_t tables = Combo(IDC_LABELS_TABLE);
        for (const translit_table_t& each : LoadTranslitTables()) {
            const int index = tables.Add(each.name, &each);
            if (each.langid == UserLanguage())
                tables.SelectIndex(index);
        }
        Item(IDC_LABELS_TRANSLITERATE).Enable(tables.Count() > 0);
        EnableTables();
        OnChange(kConversionButtons, [this] { EnableTables(); });
    }

    bool OnOk() override {
        const int checked = CheckedRadio(kConversionButtons);
        WriteSettingInt(kConversionSetting, checked);
        conversion = static_cast<label_conversion_t>(checked);
        table = Combo(IDC_LABELS_TABLE).Selected<const translit_table_t*>().value_or(nullptr);
        return true;
    }

    void EnableTables() const {
        const combo_t tables = Combo(IDC_LABELS_TABLE);
        tables.Enable(Item(IDC_LABELS_TRANSLITERATE).IsChecked() && tables.Count() > 0);
    }
};

}  // namespace

void SliceMapWithDialog(HWND parent) {
    CSliceMapDialog dialog;
    if (dialog.RunModal(parent) && dialog.HasCell())
        SliceMap(0, dialog.width, 0, dialog.height);
}

void ConvertLabels(HWND parent) {
    CConvertLabelsDialog dialog;
    if (dialog.RunModal(parent))
        ConvertAllLabels(dialog.conversion, dialog.table);
}
