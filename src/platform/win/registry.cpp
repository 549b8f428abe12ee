#include "platform/win/registry.h"

reg_key_t CreateRegistryKey(HKEY parent, const std::string& path, REGSAM view) {
    HKEY key = nullptr;
    const LSTATUS status =
        RegCreateKeyExA(parent, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | view, nullptr, &key, nullptr);
    return reg_key_t(status == ERROR_SUCCESS ? key : nullptr);
}

reg_key_t OpenRegistryKey(HKEY parent, const std::string& path) {
    HKEY key = nullptr;
    return reg_key_t(RegOpenKeyExA(parent, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS ? key : nullptr);
}

std::optional<std::string> ReadRegistryString(HKEY key, const char* name, size_t buffer_size) {
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ ||
        size > buffer_size)
        return std::nullopt;
    // The stored bytes need not end in a NUL; the string's own terminator stands behind them.
    std::string bytes(size, '\0');
    if (RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(bytes.data()), &size) != ERROR_SUCCESS)
        return std::nullopt;
    return bytes.c_str();
}

bool WriteRegistryString(HKEY key, const char* name, const std::string& text) {
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}
