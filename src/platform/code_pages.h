// Conversions between 8-bit text and UTF-16.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The numbers by which Windows knows the system's own code pages.
constexpr unsigned kAnsiCodePage = 0;
constexpr unsigned kOemCodePage = 1;
constexpr unsigned kUtf8CodePage = 65001;

bool IsCodePageInstalled(unsigned code_page);
std::u16string ToUtf16(std::string_view text, unsigned code_page = kAnsiCodePage);
// A character that the code page lacks becomes a similar one, or '?'.
std::string FromUtf16(std::u16string_view text, unsigned code_page = kAnsiCodePage);
// Nothing when the code page lacks a character of the text: no similar one takes its place.
std::optional<std::string> FromUtf16Exactly(std::u16string_view text, unsigned code_page = kAnsiCodePage);
// Each character that the code page lacks becomes '?', never a similar one.
std::string FromUtf16Marked(std::u16string_view text, unsigned code_page = kAnsiCodePage);

// A character that has no other case stays as it is.
char16_t ToUpperUtf16(char16_t c);
char16_t ToLowerUtf16(char16_t c);
bool IsLetterUtf16(char16_t c);
bool IsLetterOrDigitUtf16(char16_t c);

inline std::string Recode(std::string_view text, unsigned from_code_page, unsigned to_code_page) {
    return FromUtf16(ToUtf16(text, from_code_page), to_code_page);
}
