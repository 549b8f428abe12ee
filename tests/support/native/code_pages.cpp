// platform/code_pages.h on Linux, as a Russian Windows would answer.
#include "platform/code_pages.h"

#include <iconv.h>

#include <clocale>
#include <cstring>
#include <cwctype>

namespace {

std::string EncodingName(unsigned code_page) {
    switch (code_page) {
        case kAnsiCodePage: return "CP1251";
        case kOemCodePage: return "CP866";
        case kUtf8CodePage: return "UTF-8";
        default: return "CP" + std::to_string(code_page);
    }
}

bool IsOpen(iconv_t converter) {
    return converter != reinterpret_cast<iconv_t>(-1);
}

// Each `unit` bytes that cannot be converted become the substitute; `substituted` tells whether any did.
std::string Convert(std::string text, const std::string& from, const std::string& to, size_t unit,
                    std::string_view substitute, bool* substituted = nullptr) {
    // First, so that running out of memory leaves no converter open.
    std::string result(text.size() * 4, '\0');
    const iconv_t converter = iconv_open(to.c_str(), from.c_str());
    if (!IsOpen(converter))
        return {};
    char* in = text.data();
    char* out = result.data();
    size_t in_left = text.size();
    size_t out_left = result.size();
    while (iconv(converter, &in, &in_left, &out, &out_left) == static_cast<size_t>(-1)) {
        if (substituted)
            *substituted = true;
        in += unit;
        in_left -= unit;
        out += substitute.copy(out, substitute.size());
        out_left -= substitute.size();
    }
    iconv_close(converter);
    return result.substr(0, out - result.data());
}

locale_t UnicodeLocale() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return locale;
}

}  // namespace

bool IsCodePageInstalled(unsigned code_page) {
    const iconv_t converter = iconv_open("UTF-8", EncodingName(code_page).c_str());
    return IsOpen(converter) && iconv_close(converter) == 0 && code_page > kOemCodePage;
}

std::u16string ToUtf16(std::string_view text, unsigned code_page) {
    const std::string bytes = Convert(std::string(text), EncodingName(code_page), "UTF-16LE", 1, {"?", 2});
    std::u16string wide(bytes.size() / 2, u'\0');
    std::memcpy(wide.data(), bytes.data(), bytes.size());
    return wide;
}

std::string FromUtf16(std::u16string_view text, unsigned code_page) {
    const std::string bytes(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    return Convert(bytes, "UTF-16LE", EncodingName(code_page), 2, "?");
}

std::optional<std::string> FromUtf16Exactly(std::u16string_view text, unsigned code_page) {
    const std::string bytes(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    bool substituted = false;
    std::string narrow = Convert(bytes, "UTF-16LE", EncodingName(code_page), 2, "?", &substituted);
    if (substituted)
        return std::nullopt;
    return narrow;
}

// iconv puts no similar character in the place of a missing one.
std::string FromUtf16Marked(std::u16string_view text, unsigned code_page) {
    return FromUtf16(text, code_page);
}

char16_t ToUpperUtf16(char16_t c) {
    return static_cast<char16_t>(towupper_l(c, UnicodeLocale()));
}

char16_t ToLowerUtf16(char16_t c) {
    return static_cast<char16_t>(towlower_l(c, UnicodeLocale()));
}

bool IsLetterUtf16(char16_t c) {
    return iswalpha_l(c, UnicodeLocale());
}

bool IsLetterOrDigitUtf16(char16_t c) {
    return iswalnum_l(c, UnicodeLocale());
}
