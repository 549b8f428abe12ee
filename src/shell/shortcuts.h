// The program's tables of keyboard shortcuts, one of which is in force. Main thread only.
#pragma once

#include <windows.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/shortcut_table.h"
#include "platform/win/handle.h"

class shortcut_tables_t {
public:
    // Reads the built-in table and the user's files, and selects the stored one.
    void Load();
    void Select(int index);
    // Makes the current table that of the next start.
    void StoreChoice() const;

    // The first is the built-in one.
    const std::vector<shortcut_table_t>& Tables() const { return tables_; }
    int Current() const { return current_; }
    HACCEL Accelerators(shortcut_mode_t mode) const { return accelerators_[mode]; }

    // Writes the keys into the items of the menu and of its submenus.
    void ApplyToMenu(HMENU menu) const;

private:
    using accelerators_t = unique_handle_t<HACCEL, DestroyAcceleratorTable>;

    std::vector<shortcut_table_t> tables_;
    int current_ = 0;
    std::array<accelerators_t, kShortcutModeCount> accelerators_;
    std::map<int, std::string> texts_;
};

inline shortcut_tables_t g_Shortcuts;

// For the message loops: true when the message was a shortcut of the current tool's mode, and has become a command.
bool TranslateShortcut(MSG& message);
