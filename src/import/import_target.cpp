#include "import/import_target.h"

#include "core/document.h"
#include "core/transliteration.h"
#include "platform/code_pages.h"
#include "platform/settings.h"

namespace {

constexpr const char* kOemSetting = "ShpImport_OEM";
constexpr const char* kTableSetting = "ShpImport_Transliteration";

}  // namespace

void TakeDocumentLevels(map_t& map) {
    const std::lock_guard lock(g_MapLock);
    map.no_header = false;
    if (g_Map.levels.empty()) {
        map.levels = {{24, 24}, {23, 23}};
        map.zooms = {0, 1};
    } else {
        map.levels = g_Map.levels;
        map.zooms = g_Map.zooms;
    }
}

label_coding_t::label_coding_t() : oem_(ReadSettingBool(kOemSetting, false)) {
    const std::string name = ReadSettingString(kTableSetting, "");
    for (const translit_table_t& table : LoadTranslitTables()) {
        if (table.name == name)
            table_ = &table;
    }
}

void label_coding_t::SetOem(bool oem) {
    oem_ = oem;
    WriteSettingBool(kOemSetting, oem);
}

void label_coding_t::SetTable(const translit_table_t* table) {
    table_ = table;
    WriteSettingString(kTableSetting, table ? table->name : "");
}

std::string label_coding_t::Decode(std::string_view text) const {
    return oem_ ? Recode(text, kOemCodePage, kAnsiCodePage) : std::string(text);
}

std::string label_coding_t::Transliterate(std::string text) const {
    return table_ ? table_->Transliterate(text) : std::move(text);
}
