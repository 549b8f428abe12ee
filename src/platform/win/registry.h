// Keys and string values of the registry.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/win/handle.h"

// Both give a null key when they fail. `view` may name the 32-bit or the 64-bit view (KEY_WOW64_32KEY or
// KEY_WOW64_64KEY) of a key that 64-bit Windows keeps apart for each width; 32-bit Windows ignores it.
reg_key_t CreateRegistryKey(HKEY parent, const std::string& path, REGSAM view = 0);
reg_key_t OpenRegistryKey(HKEY parent, const std::string& path);

// A null name is the key's default value. Nothing also for a value of more bytes than the buffer that it is meant for,
// its terminator included: cut short, it would be another text.
std::optional<std::string> ReadRegistryString(HKEY key, const char* name, size_t buffer_size = SIZE_MAX);
bool WriteRegistryString(HKEY key, const char* name, const std::string& text);
