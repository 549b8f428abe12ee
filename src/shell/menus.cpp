#include "shell/menus.h"

#include <shlwapi.h>

#include "core/document.h"
#include "core/host.h"
#include "resources/command_ids.h"
#include "shell/app.h"
#include "shell/commands/command_table.h"
#include "shell/file_dialogs.h"
#include "shell/languages.h"
#include "shell/recent_files.h"
#include "shell/scale_box.h"
#include "shell/shortcuts.h"
#include "shell/toolbar.h"
#include "shell/tools/tools.h"
#include "shell/view/scale_bar.h"
#include "shell/view/win/level_menu.h"

namespace {

// A popup of the main menu; the menus of the language libraries keep these places.
struct popup_place_t {
    int menu;
    int position;
};

constexpr int kFileMenu = 0;
constexpr int kViewMenu = 2;
constexpr int kToolsMenu = 3;
constexpr popup_place_t kScalePopup = {kViewMenu, 3};
constexpr popup_place_t kLevelsPopup = {kViewMenu, 6};
constexpr popup_place_t kSnapPopup = {kToolsMenu, 8};
constexpr int kFirstScalePresetPosition = 2;

HMENU MainMenu() {
    return GetMenu(g_MainWindow);
}

HMENU GetPopup(popup_place_t place) {
    return GetSubMenu(GetSubMenu(MainMenu(), place.menu), place.position);
}

MENUITEMINFOA DescribeItem(HMENU menu, UINT item, bool by_position) {
    MENUITEMINFOA info = {.cbSize = sizeof info, .fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU};
    GetMenuItemInfoA(menu, item, by_position, &info);
    return info;
}

bool IsSeparator(HMENU menu, int position) {
    return DescribeItem(menu, position, true).fType & MFT_SEPARATOR;
}

// The main menu owns the new popup.
HMENU AttachPopup(int command) {
    const MENUITEMINFOA info = {.cbSize = sizeof info, .fMask = MIIM_SUBMENU, .hSubMenu = CreatePopupMenu()};
    SetMenuItemInfoA(MainMenu(), command, FALSE, &info);
    return info.hSubMenu;
}

void FillScaleMenu() {
    const HMENU menu = GetPopup(kScalePopup);
    for (int position = GetMenuItemCount(menu) - 1; position >= kFirstScalePresetPosition; --position)
        DeleteMenu(menu, position, MF_BYPOSITION);
    for (int preset = 0; preset < GetScalePresetCount(); ++preset) {
        if (const std::optional<std::string> text = GetScalePresetText(preset))
            AppendMenuA(menu, MF_STRING, IDM_SCALE_FIRST + preset, text->c_str());
        else
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    }
}

void EnableItem(HMENU menu, int position, bool enabled) {
    EnableMenuItem(menu, position, MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
}

void EnablePopup(popup_place_t place, bool enabled) {
    EnableItem(GetSubMenu(MainMenu(), place.menu), place.position, enabled);
}

void UpdateItem(HMENU menu, int position, int command, ui_state_t state) {
    const command_t* row = FindCommand(command);
    if (!row)
        return EnableItem(menu, position, false);
    state.index = command - row->ids.first;
    EnableItem(menu, position, row->enabled(state));
    if (row->checked)
        CheckMenuItem(menu, position, MF_BYPOSITION | (row->checked() ? MF_CHECKED : MF_UNCHECKED));
    if (row->text) {
        std::string text = row->text(state);
        const MENUITEMINFOA info = {.cbSize = sizeof info, .fMask = MIIM_STRING, .dwTypeData = text.data()};
        SetMenuItemInfoA(menu, position, TRUE, &info);
    }
}

void UpdateItems(HMENU menu, const ui_state_t& state) {
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        const MENUITEMINFOA item = DescribeItem(menu, position, true);
        if (item.hSubMenu)
            UpdateItems(item.hSubMenu, state);
        else if (!(item.fType & MFT_SEPARATOR))
            UpdateItem(menu, position, item.wID, state);
    }
}

// Returns the popup. One without items stays greyed.
HMENU EnableAttachedPopup(int command, bool enabled) {
    const HMENU popup = DescribeItem(MainMenu(), command, false).hSubMenu;
    EnableMenuItem(MainMenu(), command, enabled && GetMenuItemCount(popup) > 0 ? MF_ENABLED : MF_GRAYED);
    return popup;
}

void UpdatePopups(const ui_state_t& state) {
    EnableAttachedPopup(IDM_FILE_IMPORT, IfIdle(state));
    const HMENU export_popup = EnableAttachedPopup(IDM_FILE_EXPORT, IfContent(state));
    if (GetSubMenu(export_popup, 0))
        EnableItem(export_popup, 0, g_WtrDataLoaded && IfIdle(state));

    EnablePopup(kScalePopup, IfMap(state));
    EnablePopup(kLevelsPopup, IfMap(state));
    const Tool tool = GetCurrentToolId();
    EnablePopup(kSnapPopup, (tool == EditNodesTool || tool == CreateTool) && IfIdle(state));
}

}  // namespace

void BuildMenus() {
    const HMENU menu = MainMenu();
    for (const int command : {IDM_FILE_PAGE_SETUP, IDM_FILE_PRINT, IDM_ROUTING_NODES_AT_ENDS})
        DeleteMenu(menu, command, MF_BYCOMMAND);
    RemoveRedundantSeparators(GetFileMenu());
    AppendImportMenuItems(AttachPopup(IDM_FILE_IMPORT));
    BuildExportMenu(AttachPopup(IDM_FILE_EXPORT));
    FillScaleMenu();
    for (int tool = IDM_TOOL_DRAG; tool <= IDM_TOOL_TRANSFORM; ++tool) {
        const MENUITEMINFOA radio = {.cbSize = sizeof radio, .fMask = MIIM_FTYPE, .fType = MFT_RADIOCHECK};
        SetMenuItemInfoA(menu, tool, FALSE, &radio);
    }
    RebuildRecentFilesMenu();
    RebuildLevelsMenu();
    UpdateCommandUI();
}

void ReloadMainMenu() {
    const menu_t old_menu(MainMenu());
    SetMenu(g_MainWindow, LangLoadMenu(IDR_MAIN_MENU));
    BuildMenus();
}

void RefillScalePresets() {
    FillScaleMenu();
    FillScaleBox();
}

void UpdateCommandUI() {
    if (!IsMainThread())
        return PostToMainThread(UpdateCommandUI);
    const HMENU menu = MainMenu();
    const ui_state_t state = ReadUiState();
    UpdateItems(menu, state);
    UpdatePopups(state);
    CheckLevelMenu();
    g_Shortcuts.ApplyToMenu(menu);
    DrawMenuBar(g_MainWindow);
    EnableScaleBox(IfMap(state));
    MirrorMenuInToolbar(menu);
}

HMENU GetFileMenu() {
    return GetSubMenu(MainMenu(), kFileMenu);
}

HMENU GetLevelsMenu() {
    return GetPopup(kLevelsPopup);
}

void RemoveRedundantSeparators(HMENU menu) {
    for (int position = GetMenuItemCount(menu) - 1; position >= 0; --position) {
        const bool at_an_end = position == 0 || position == GetMenuItemCount(menu) - 1;
        if (IsSeparator(menu, position) && (at_an_end || IsSeparator(menu, position - 1)))
            DeleteMenu(menu, position, MF_BYPOSITION);
    }
}

void TrackPopupMenuAtCursor(HMENU menu) {
    POINT cursor = {};
    GetCursorPos(&cursor);
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_LEFTBUTTON, cursor.x, cursor.y, 0, g_MainWindow, nullptr);
}

std::string EscapeForMenu(std::string_view text) {
    std::string escaped;
    for (const char c : text)
        escaped.append(c == '&' ? 2 : 1, c);
    return escaped;
}

std::string ShortenForMenu(const std::string& text) {
    constexpr int kMaxLength = 50;
    char shortened[MAX_PATH] = "";
    PathCompactPathExA(shortened, text.substr(0, MAX_PATH - 1).c_str(), kMaxLength + 1, 0);
    return EscapeForMenu(shortened);
}
