#include "core/label_text.h"

#include <algorithm>

#include "core/rgn.h"
#include "core/text_scan.h"
#include "core/types/type_set.h"

namespace {

constexpr std::string_view k6BitSigns = " !\"#$%&'()*+,-./:;<=>?@[\\]^_`";

// The codes that a display name does without.
constexpr struct {
    std::string_view code;
    std::string_view replacement;
} kHiddenCodes[] = {
    {"~[0x1b]~[0x2b]", ""}, {"~[0x1b]~[0x2c]", ""}, {"~[0x1b2b]", ""},
    {"~[0x1b2c]", ""},      {"~[0x1e]", " "},       {"~[0x1f]", " "},
};

bool Is6BitCharacter(char c) {
    c = ToLowerAscii(c);
    return (c >= 'a' && c <= 'z') || IsDigit(c) || k6BitSigns.find(c) != std::string_view::npos;
}

bool StartsWithCode(std::string_view text) {
    if (!SkipKeyword(text, kLabelCodeStart))
        return false;
    const size_t digits = text.find_first_not_of("0123456789abcdefABCDEF");
    return (digits == 2 || digits == 4) && text[digits] == ']';
}

std::string RewriteFirstHiddenCode(std::string_view label) {
    for (size_t i = 0; i < label.size(); ++i) {
        std::string_view rest = label.substr(i);
        for (const auto& [code, replacement] : kHiddenCodes) {
            if (SkipKeyword(rest, code))
                return std::string(label.substr(0, i)).append(replacement).append(SkipLabelCode(rest));
        }
    }
    return std::string(label);
}

}  // namespace

bool IsLabel6BitCodable(std::string_view label) {
    for (; !label.empty(); label.remove_prefix(1)) {
        if (!Is6BitCharacter(label.front()) && !StartsWithCode(label))
            return false;
    }
    return true;
}

bool IsValidPhone(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return IsDigit(c) || c == ' ' || c == '-'; });
}

std::string_view SkipLabelCode(std::string_view label) {
    if (!label.starts_with(kLabelCodeStart))
        return label;
    const size_t end = label.find(']');
    return end < label.size() - 1 ? label.substr(end + 1) : label;
}

const char* RgnTypeName(const rgn_t& object, const rgn_type_t& type) {
    if (type.generic) {
        if (object.IsWaypoint())
            return "Waypoint";
        if (object.IsTrack())
            return "Track";
        if (object.IsRoute())
            return "Route";
    }
    return type.name;
}

void AppendRgnDisplayName(const rgn_t& object, std::string& out) {
    const rgn_type_t* type = object.GetType();
    if (!type)
        return;
    const char* type_name = RgnTypeName(object, *type);
    if (object.label.IsEmpty())
        out += type_name;
    else
        out.append(SkipLabelCode(RewriteFirstHiddenCode(object.label))).append(" (").append(type_name).append(")");
}
