#include "platform/settings.h"

#include "platform/code_pages.h"
#include "platform/win/registry.h"

namespace {

// Null when it could not be opened; the registry then refuses every call.
reg_key_t g_SettingsKey;

}  // namespace

void OpenSettingsKey() {
    g_SettingsKey = CreateRegistryKey(HKEY_CURRENT_USER, "Software\\Lumarest\\Kelvardin");
}

int ReadSettingInt(const char* name, int default_value) {
    int32_t value = 0;
    DWORD type = 0;
    DWORD size = sizeof value;
    const LSTATUS status =
        RegQueryValueExA(g_SettingsKey, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    return status == ERROR_SUCCESS && type == REG_DWORD && size == sizeof value ? value : default_value;
}

std::string ReadSettingString(const char* name, const char* default_value, size_t buffer_size) {
    return ReadRegistryString(g_SettingsKey, name, buffer_size).value_or(default_value);
}

void WriteSettingInt(const char* name, int value) {
    RegSetValueExA(g_SettingsKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

void WriteSettingString(const char* name, const std::string& value) {
    WriteRegistryString(g_SettingsKey, name, value);
}

std::u16string ReadSettingSystemString(const char* name, size_t buffer_size) {
    const std::u16string wide_name = ToUtf16(name);
    const auto* value_name = reinterpret_cast<const wchar_t*>(wide_name.c_str());
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(g_SettingsKey, value_name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_SZ || size > buffer_size * sizeof(char16_t))
        return {};
    // The stored units need not end in a NUL; the string's own terminator stands behind them.
    std::u16string text(size / sizeof(char16_t), u'\0');
    if (RegQueryValueExW(g_SettingsKey, value_name, nullptr, nullptr, reinterpret_cast<BYTE*>(text.data()), &size) !=
        ERROR_SUCCESS)
        return {};
    return text.c_str();
}

void WriteSettingSystemString(const char* name, const std::u16string& value) {
    const std::u16string wide_name = ToUtf16(name);
    RegSetValueExW(g_SettingsKey, reinterpret_cast<const wchar_t*>(wide_name.c_str()), 0, REG_SZ,
                   reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(char16_t)));
}
