// The user's settings: named numbers and texts. A value that is missing or of the wrong type reads as its default, and
// without a store every write is lost silently.
#pragma once

#include <cstddef>
#include <string>

void OpenSettingsKey();

int ReadSettingInt(const char* name, int default_value);
// The bytes that a text has room for, with its terminator. A longer text reads as the default.
constexpr size_t kSettingTextSize = 260;
std::string ReadSettingString(const char* name, const char* default_value, size_t buffer_size = kSettingTextSize);
void WriteSettingInt(const char* name, int value);
void WriteSettingString(const char* name, const std::string& value);
// A text as the system holds it, whatever letters the code page lacks, such as the name of a file. Empty when missing.
std::u16string ReadSettingSystemString(const char* name, size_t buffer_size = kSettingTextSize);
void WriteSettingSystemString(const char* name, const std::u16string& value);

inline bool ReadSettingBool(const char* name, bool default_value) {
    return ReadSettingInt(name, default_value) != 0;
}

inline void WriteSettingBool(const char* name, bool value) {
    WriteSettingInt(name, value);
}
