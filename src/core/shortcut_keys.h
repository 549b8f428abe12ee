// Keyboard shortcuts as a user writes them ("Ctrl+Shift+F2") and as the menus show them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The bits of shortcut_key_t::flags, as in a Windows accelerator.
constexpr uint8_t kShortcutVirtualKey = 0x01;  // Without it the key is a character.
constexpr uint8_t kShortcutShift = 0x04;
constexpr uint8_t kShortcutCtrl = 0x08;
constexpr uint8_t kShortcutAlt = 0x10;

struct shortcut_key_t {
    uint8_t flags = 0;
    uint16_t key = 0;
    uint16_t command = 0;

    bool operator==(const shortcut_key_t&) const = default;
    bool IsSameKey(const shortcut_key_t& other) const { return flags == other.flags && key == other.key; }
};

// The command of the result is 0.
std::optional<shortcut_key_t> ParseShortcutKey(std::string_view text);

// What the keyboard layout calls a virtual key; empty when it has no name.
using key_namer_t = std::string (*)(unsigned virtual_key);
// Empty when the key has no name.
std::string FormatShortcutKey(shortcut_key_t shortcut, key_namer_t layout_name);
