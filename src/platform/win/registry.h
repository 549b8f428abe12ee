// Keys and string values of the registry.
#pragma once

#include <optional>
#include <string>

#include "platform/win/handle.h"

// Both give a null key when they fail.
reg_key_t CreateRegistryKey(HKEY parent, const std::string& path);
reg_key_t OpenRegistryKey(HKEY parent, const std::string& path);

// A null name is the key's default value.
std::optional<std::string> ReadRegistryString(HKEY key, const char* name);
bool WriteRegistryString(HKEY key, const char* name, const std::string& text);
