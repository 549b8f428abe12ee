// A context menu of the map view, made for one showing, so that it is always in the current language.
#pragma once

#include <functional>
#include <initializer_list>

#include "platform/win/handle.h"

// The positions in IDR_CONTEXT_MENUS.
enum class context_popup_t { kObject, kImage, kGpsItem, kNode, kLine, kTrim, kCreate, kHeightMap };

class context_menu_t {
public:
    // Its default item is set already.
    explicit context_menu_t(context_popup_t popup);

    void Enable(int command, bool enabled);
    // Asks about every command. A submenu in which none is enabled is greyed itself.
    void EnableEach(const std::function<bool(int command)>& is_enabled);
    void Remove(std::initializer_list<int> commands);

    // At the cursor, with the shortcut keys. The chosen item comes to the main window as a command.
    void Show() const;

private:
    menu_t all_popups_;
    HMENU popup_;
};
