// The user's settings: named numbers and texts. A value that is missing or of the wrong type reads as its default, and
// without a store every write is lost silently.
#pragma once

#include <string>

void OpenSettingsKey();

int ReadSettingInt(const char* name, int default_value);
std::string ReadSettingString(const char* name, const char* default_value);
void WriteSettingInt(const char* name, int value);
void WriteSettingString(const char* name, const std::string& value);

inline bool ReadSettingBool(const char* name, bool default_value) {
    return ReadSettingInt(name, default_value) != 0;
}

inline void WriteSettingBool(const char* name, bool value) {
    WriteSettingInt(name, value);
}
