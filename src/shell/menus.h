// The main menu, as far as it is made at run time, and the helpers of all popup menus.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// Completes a freshly loaded main menu.
void BuildMenus();
// After a change of language.
void ReloadMainMenu();
// Fills the Scale submenu and the scale box anew, for the current distance unit.
void RefillScalePresets();

// Popups of the main menu.
HMENU GetFileMenu();
HMENU GetLevelsMenu();

// Deletes leading, trailing and doubled separators.
void RemoveRedundantSeparators(HMENU menu);
// The chosen item comes to the main window as a command.
void TrackPopupMenuAtCursor(HMENU menu);

// Doubles each "&", which would otherwise underline the next character instead of showing.
std::string EscapeForMenu(std::string_view text);
// Fits a path or a name into a menu item: at most 50 characters, escaped.
std::string ShortenForMenu(const std::string& text);
