// A named table of keyboard shortcuts, and the ".SHORTCUTS" files in which users define their own.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/shortcut_keys.h"

// The current tool says which mode's shortcuts are in force.
enum shortcut_mode_t { kCommonMode, kActionMode, kShortcutModeCount };

struct shortcut_table_t {
    std::string name = "Unknown";
    std::array<std::vector<shortcut_key_t>, kShortcutModeCount> keys;

    // The text of a file, from its header on. Its faults are logged as warnings.
    static shortcut_table_t Parse(std::string_view text);

    // Enters a key of the built-in table into the modes of its command.
    void AddBuiltIn(const shortcut_key_t& shortcut);
    // What the menus show, by command: the first key of each.
    std::map<int, std::string> BuildTexts(key_namer_t layout_name) const;
};

// Appends the tables of the files beside the executable, except those whose name is taken.
void ReadShortcutFiles(std::vector<shortcut_table_t>& tables);
