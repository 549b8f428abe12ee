#include "core/shortcut_keys.h"

#include "core/text_scan.h"

namespace {

// Virtual-key codes; those of letters and digits are their characters.
constexpr uint16_t kNumPad0 = 0x60;
constexpr uint16_t kNumPadMultiply = 0x6A;
constexpr uint16_t kNumPadAdd = 0x6B;
constexpr uint16_t kNumPadSubtract = 0x6D;
constexpr uint16_t kNumPadDivide = 0x6F;
constexpr uint16_t kF1 = 0x70;
constexpr uint32_t kFunctionKeyCount = 24;
constexpr uint32_t kLastVirtualKey = 254;

struct key_name_t {
    uint16_t key;
    std::string_view name;
    std::string_view shifted_name;  // Of the key together with Shift.
};

constexpr key_name_t kKeyNames[] = {
    {8, "Bkspce"},    {9, "Tab"},        {12, "Clear"},    {13, "Enter"},     {19, "Pause"},    {27, "Esc"},
    {32, "Space"},    {33, "Prior"},     {34, "Next"},     {35, "End"},       {36, "Home"},     {37, "Left"},
    {38, "Up"},       {39, "Right"},     {40, "Down"},     {45, "Ins"},       {46, "Del"},      {0xBA, ";", ":"},
    {0xBB, "=", "+"}, {0xBC, ",", "<"},  {0xBD, "-", "_"}, {0xBE, ".", ">"},  {0xBF, "/", "?"}, {0xC0, "`", "~"},
    {0xDB, "[", "{"}, {0xDC, "\\", "|"}, {0xDD, "]", "}"}, {0xDE, "'", "\""}, {'1', "1", "!"},  {'2', "2", "@"},
    {'3', "3", "#"},  {'4', "4", "$"},   {'5', "5", "%"},  {'6', "6", "^"},   {'7', "7", "&"},  {'8', "8", "*"},
    {'9', "9", "("},  {'0', "0", ")"},
};

// In the order in which they are written.
constexpr struct {
    uint8_t flag;
    std::string_view prefix;
} kModifiers[] = {{kShortcutShift, "Shift+"}, {kShortcutCtrl, "Ctrl+"}, {kShortcutAlt, "Alt+"}};

bool IsLetterKey(unsigned key) {
    return key >= 'A' && key <= 'Z';
}

// Takes one prefix and gives its flag; 0 when there is none.
uint8_t TakeModifier(std::string_view& text) {
    SkipBlanks(text);
    for (const auto& [flag, prefix] : kModifiers) {
        if (SkipKeyword(text, prefix))
            return flag;
    }
    return 0;
}

std::optional<shortcut_key_t> FindKeyByName(std::string_view text) {
    for (const auto& [key, name, shifted_name] : kKeyNames) {
        if (EqualsNoCase(text, name))
            return shortcut_key_t{kShortcutVirtualKey, key};
        if (text == shifted_name)
            return shortcut_key_t{kShortcutVirtualKey | kShortcutShift, key};
    }
    return std::nullopt;
}

std::string_view GetKeyName(uint16_t key, bool shifted) {
    for (const key_name_t& row : kKeyNames) {
        if (row.key == key)
            return shifted ? row.shifted_name : row.name;
    }
    return {};
}

// The keys that have no name are given by a rule; 0 for a text that follows none.
uint32_t ParseNumPadKey(std::string_view text) {
    SkipBlanks(text);
    switch (text.empty() ? '\0' : text.front()) {
        case '+': return kNumPadAdd;
        case '-': return kNumPadSubtract;
        case '*': return kNumPadMultiply;
        case '/': return kNumPadDivide;
    }
    const std::optional<uint32_t> digit = ParseUInt(text);
    return digit && *digit <= 9 ? kNumPad0 + *digit : 0;
}

uint32_t ParseUnnamedKey(std::string_view text) {
    if (text.size() == 1 && IsLetterKey(text.front()))
        return text.front();
    if (SkipKeyword(text, "Num "))
        return ParseNumPadKey(text);
    if (SkipKeyword(text, "Vk")) {
        const uint32_t code = ParseHex(text).value_or(0);
        return code <= kLastVirtualKey ? code : 0;
    }
    const uint32_t number = SkipChar(text, 'F') ? ParseUInt(text).value_or(0) : 0;
    return number >= 1 && number <= kFunctionKeyCount ? kF1 + number - 1 : 0;
}

std::optional<shortcut_key_t> ParseKey(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    if (text.size() == 3 && text.front() == '\'' && text.back() == '\'')
        return shortcut_key_t{0, static_cast<unsigned char>(text[1])};
    if (const auto named = FindKeyByName(text))
        return named;
    if (const uint32_t key = ParseUnnamedKey(text))
        return shortcut_key_t{kShortcutVirtualKey, static_cast<uint16_t>(key)};
    return std::nullopt;
}

// Clears the Shift flag when the name implies it.
std::string KeyText(shortcut_key_t& shortcut, key_namer_t layout_name) {
    const std::string character(1, static_cast<char>(shortcut.key));
    if (!(shortcut.flags & kShortcutVirtualKey) || IsLetterKey(shortcut.key))
        return character;
    if (const std::string_view name = GetKeyName(shortcut.key, true);
        shortcut.flags & kShortcutShift && !name.empty()) {
        shortcut.flags &= ~kShortcutShift;
        return std::string(name);
    }
    const std::string_view name = GetKeyName(shortcut.key, false);
    return name.empty() ? layout_name(shortcut.key) : std::string(name);
}

}  // namespace

std::optional<shortcut_key_t> ParseShortcutKey(std::string_view text) {
    uint8_t modifiers = 0;
    while (const uint8_t flag = TakeModifier(text))
        modifiers |= flag;
    std::optional<shortcut_key_t> shortcut = ParseKey(text);
    if (shortcut)
        shortcut->flags |= modifiers;
    return shortcut;
}

std::string FormatShortcutKey(shortcut_key_t shortcut, key_namer_t layout_name) {
    const std::string key = KeyText(shortcut, layout_name);
    if (key.empty())
        return "";
    std::string text;
    for (const auto& [flag, prefix] : kModifiers) {
        if (shortcut.flags & flag)
            text += prefix;
    }
    return text + key;
}
