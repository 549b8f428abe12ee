#include "platform/settings.h"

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
