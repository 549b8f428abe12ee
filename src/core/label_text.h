// The text of labels, which may hold special codes written "~[0x2a]": highway shields at the start, separators, and
// marks that hide a part of a name.
#pragma once

#include <string>
#include <string_view>

struct rgn_t;
struct rgn_type_t;

constexpr std::string_view kLabelCodeStart = "~[0x";
// A separator; an elevation may follow it.
constexpr std::string_view kLabelElevationCode = "~[0x1f]";

// Only characters of the 6-bit label coding, in either case, and codes of two or four digits.
bool IsLabel6BitCodable(std::string_view label);
// Only digits, blanks and hyphens.
bool IsValidPhone(std::string_view text);
// The label after its leading code; all of it when there is no such code or nothing follows it.
std::string_view SkipLabelCode(std::string_view label);

// The built-in name of the object's type; for a GPS item without one, what kind of item it is.
const char* RgnTypeName(const rgn_t& object, const rgn_type_t& type);
// "Pub (Restaurant)", or the type's name alone without a label; nothing for an object without a type.
void AppendRgnDisplayName(const rgn_t& object, std::string& out);

inline std::string RgnDisplayName(const rgn_t& object) {
    std::string name;
    AppendRgnDisplayName(object, name);
    return name;
}
