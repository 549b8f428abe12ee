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

namespace {

// UTF-8 takes no flags, and holds every character.
std::string Convert(std::u16string_view text, unsigned code_page, DWORD flags, BOOL* used_default) {
    constexpr int kMaxBytesPerUnit = 4;
    const auto length = static_cast<int>(text.size());
    std::string narrow(length * kMaxBytesPerUnit, '\0');
    const bool utf8 = code_page == kUtf8CodePage;
    narrow.resize(WideCharToMultiByte(code_page, utf8 ? 0 : flags, reinterpret_cast<const wchar_t*>(text.data()),
                                      length, narrow.data(), length * kMaxBytesPerUnit, nullptr,
                                      utf8 ? nullptr : used_default));
    return narrow;
}

}  // namespace

std::string FromUtf16(std::u16string_view text, unsigned code_page) {
    return Convert(text, code_page, 0, nullptr);
}

std::optional<std::string> FromUtf16Exactly(std::u16string_view text, unsigned code_page) {
    BOOL used_default = FALSE;
    std::string narrow = Convert(text, code_page, WC_NO_BEST_FIT_CHARS, &used_default);
    if (used_default)
        return std::nullopt;
    return narrow;
}

std::string FromUtf16Marked(std::u16string_view text, unsigned code_page) {
    return Convert(text, code_page, WC_NO_BEST_FIT_CHARS, nullptr);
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
