#include "editing/properties/property_texts.h"

#include "core/document.h"
#include "core/host.h"
#include "core/text_scan.h"
#include "core/types/type_set.h"
#include "resources/string_ids.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kCopyrightSeparator = "|";

std::string Replaced(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    for (size_t at; (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size()))
        result.append(text.substr(0, at)).append(to);
    return result.append(text);
}

}  // namespace

std::string WithCrLf(std::string_view text) {
    return Replaced(Replaced(text, kLineEnd, "\n"), "\n", kLineEnd);
}

std::string CopyrightToLines(std::string_view copyright) {
    return Replaced(copyright, kCopyrightSeparator, kLineEnd);
}

std::string CopyrightFromLines(std::string_view lines) {
    return Replaced(lines, kLineEnd, kCopyrightSeparator);
}

std::optional<std::string_view> SectionHead(std::string_view section) {
    for (SkipBlanks(section); section.starts_with(';'); SkipBlanks(section))
        NextLine(section);
    if (!section.starts_with('['))
        return std::nullopt;
    return TrimRight(NextLine(section));
}

std::vector<std::pair<std::string_view, std::string_view>> SplitExtraText(std::string_view text) {
    std::vector<std::pair<std::string_view, std::string_view>> rows;
    while (!text.empty()) {
        const std::string_view line = TrimRight(NextLine(text));
        const size_t sign = line.find('=');
        const size_t key_length = sign == line.npos ? line.size() : sign + 1;
        rows.emplace_back(line.substr(0, key_length), line.substr(key_length));
    }
    return rows;
}

std::string ObjectTypeText(const rgn_t& object, uint16_t code) {
    if (object.IsTrack() || object.IsRoute())
        return GetResString(object.IsTrack() ? IDS_KIND_TRACK : IDS_KIND_ROUTE);
    const char* name = g_Map.type_set->FindType(code, object.kind).name;
    return Format("%s (0x%x, %s)", *name ? name : GetResString(IDS_KIND_UNKNOWN), code,
                  object.IsWaypoint() ? GetResString(IDS_KIND_WAYPOINT) : g_TypeKindNames[object.kind]);
}
