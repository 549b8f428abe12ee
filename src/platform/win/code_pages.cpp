#include "platform/code_pages.h"

#include <windows.h>

bool IsCodePageInstalled(unsigned code_page) {
    return IsValidCodePage(code_page);
}

std::u16string ToUtf16(std::string_view text, unsigned code_page) {
    const auto length = static_cast<int>(text.size());
    std::u16string wide(length, u'\0');
    wide.resize(
        MultiByteToWideChar(code_page, 0, text.data(), length, reinterpret_cast<wchar_t*>(wide.data()), length));
    return wide;
}

std::string FromUtf16(std::u16string_view text, unsigned code_page) {
    constexpr int kMaxBytesPerUnit = 4;
    const auto length = static_cast<int>(text.size());
    std::string narrow(length * kMaxBytesPerUnit, '\0');
    narrow.resize(WideCharToMultiByte(code_page, 0, reinterpret_cast<const wchar_t*>(text.data()), length,
                                      narrow.data(), length * kMaxBytesPerUnit, nullptr, nullptr));
    return narrow;
}

char16_t ToUpperUtf16(char16_t c) {
    wchar_t wide = c;
    CharUpperBuffW(&wide, 1);
    return wide;
}

char16_t ToLowerUtf16(char16_t c) {
    wchar_t wide = c;
    CharLowerBuffW(&wide, 1);
    return wide;
}

bool IsLetterUtf16(char16_t c) {
    return IsCharAlphaW(c);
}

bool IsLetterOrDigitUtf16(char16_t c) {
    return IsCharAlphaNumericW(c);
}
