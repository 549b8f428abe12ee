#include "shell/tools/context_menu.h"

#include "resources/command_ids.h"
#include "shell/languages.h"
#include "shell/menus.h"
#include "shell/shortcuts.h"

namespace {

constexpr int kNoCommand = 0;

// By popup.
constexpr int kDefaultCommands[] = {
    IDM_OBJECT_PROPERTIES,
    IDM_IMAGE_PROPERTIES,
    IDM_OBJECT_PROPERTIES,
    IDM_NODE_PROPERTIES,
    IDM_ELEMENT_COORDINATES,
    IDM_TRIM_PROPERTIES,
    kNoCommand,
    IDM_HEIGHT_MAP_PROPERTIES,
};

// True when some item is enabled.
bool EnableItems(HMENU menu, const std::function<bool(int)>& is_enabled) {
    bool any = false;
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        const HMENU submenu = GetSubMenu(menu, position);
        const int command = GetMenuItemID(menu, position);
        if (!submenu && command == kNoCommand)
            continue;
        const bool enabled = submenu ? EnableItems(submenu, is_enabled) : is_enabled(command);
        EnableMenuItem(menu, position, MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
        any |= enabled;
    }
    return any;
}

}  // namespace

context_menu_t::context_menu_t(context_popup_t popup)
    : all_popups_(LangLoadMenu(IDR_CONTEXT_MENUS)), popup_(GetSubMenu(all_popups_, static_cast<int>(popup))) {
    if (const int command = kDefaultCommands[static_cast<int>(popup)]; command != kNoCommand)
        SetMenuDefaultItem(popup_, command, FALSE);
}

void context_menu_t::Enable(int command, bool enabled) {
    EnableMenuItem(popup_, command, enabled ? MF_ENABLED : MF_GRAYED);
}

void context_menu_t::EnableEach(const std::function<bool(int)>& is_enabled) {
    EnableItems(popup_, is_enabled);
}

void context_menu_t::Remove(std::initializer_list<int> commands) {
    for (const int command : commands)
        DeleteMenu(popup_, command, MF_BYCOMMAND);
    RemoveRedundantSeparators(popup_);
}

void context_menu_t::Show() const {
    g_Shortcuts.ApplyToMenu(popup_);
    TrackPopupMenuAtCursor(popup_);
}
