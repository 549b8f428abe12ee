#include "shell/shortcuts.h"

#include <algorithm>
#include <cstring>

#include "platform/settings.h"
#include "resources/command_ids.h"
#include "shell/languages.h"
#include "shell/tools/tools.h"

namespace {

constexpr char kTableSetting[] = "ShortcutsTable";
constexpr size_t kTableNameSize = 256;
constexpr int kMaxTextLength = 255;

static_assert(kShortcutVirtualKey == FVIRTKEY && kShortcutShift == FSHIFT && kShortcutCtrl == FCONTROL &&
              kShortcutAlt == FALT);

std::string LayoutKeyName(unsigned virtual_key) {
    constexpr int kScanCodeShift = 16;
    constexpr LONG kExtendedKey = 1 << 24;
    LONG key = MapVirtualKeyA(virtual_key, MAPVK_VK_TO_VSC) << kScanCodeShift;
    // It shares its scan code with the slash of the main keyboard.
    if (virtual_key == VK_DIVIDE)
        key |= kExtendedKey;
    char name[kMaxTextLength + 1];
    return std::string(name, GetKeyNameTextA(key, name, sizeof name));
}

shortcut_table_t LoadFromResource(int id, const char* name) {
    const HACCEL resource = LoadAcceleratorsA(LangModuleOf(RT_ACCELERATOR, id), MAKEINTRESOURCEA(id));
    std::vector<ACCEL> entries(CopyAcceleratorTableA(resource, nullptr, 0));
    CopyAcceleratorTableA(resource, entries.data(), static_cast<int>(entries.size()));
    shortcut_table_t table{name};
    for (const ACCEL& entry : entries)
        table.AddBuiltIn({entry.fVirt, entry.key, entry.cmd});
    return table;
}

HACCEL CreateAccelTable(const std::vector<shortcut_key_t>& keys) {
    std::vector<ACCEL> entries;
    for (const auto& [flags, key, command] : keys)
        entries.push_back({flags, key, command});
    return entries.empty() ? nullptr : CreateAcceleratorTableA(entries.data(), static_cast<int>(entries.size()));
}

void ShowKeyInItem(HMENU menu, int position, std::string_view key) {
    char old_text[kMaxTextLength + 1];
    // A separator has no text.
    if (!GetMenuStringA(menu, position, old_text, sizeof old_text, MF_BYPOSITION))
        return;
    std::string text(old_text, std::strcspn(old_text, "\t"));
    if (!key.empty())
        text.append("\t").append(key).append(key.ends_with('&') ? "&" : "");
    const MENUITEMINFOA item{.cbSize = sizeof item, .fMask = MIIM_STRING, .dwTypeData = text.data()};
    if (text != old_text)
        SetMenuItemInfoA(menu, position, TRUE, &item);
}

}  // namespace

void shortcut_tables_t::Load() {
    tables_ = {LoadFromResource(IDR_SHORTCUTS, "Default")};
    ReadShortcutFiles(tables_);
    const auto stored =
        std::ranges::find(tables_, ReadSettingString(kTableSetting, "", kTableNameSize), &shortcut_table_t::name);
    Select(stored == tables_.end() ? 0 : static_cast<int>(stored - tables_.begin()));
}

void shortcut_tables_t::Select(int index) {
    const shortcut_table_t& table = tables_.at(index);
    current_ = index;
    texts_ = table.BuildTexts(LayoutKeyName);
    for (const shortcut_mode_t mode : {kCommonMode, kActionMode})
        accelerators_[mode] = accelerators_t(CreateAccelTable(table.keys[mode]));
}

void shortcut_tables_t::StoreChoice() const {
    WriteSettingString(kTableSetting, tables_.at(current_).name);
}

void shortcut_tables_t::ApplyToMenu(HMENU menu) const {
    for (int position = 0, count = GetMenuItemCount(menu); position < count; ++position) {
        if (const HMENU popup = GetSubMenu(menu, position)) {
            ApplyToMenu(popup);
        } else {
            const auto text = texts_.find(GetMenuItemID(menu, position));
            ShowKeyInItem(menu, position, text == texts_.end() ? std::string_view() : text->second);
        }
    }
}

bool TranslateShortcut(MSG& message) {
    const bool in_action = GetToolShortcutMode() == tool_shortcuts_t::kAction;
    const HACCEL accelerators = g_Shortcuts.Accelerators(in_action ? kActionMode : kCommonMode);
    return accelerators && TranslateAcceleratorA(message.hwnd, accelerators, &message);
}
