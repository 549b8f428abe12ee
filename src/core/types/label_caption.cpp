#include "core/types/label_caption.h"

#include "core/label_text.h"
#include "core/text_scan.h"
#include "core/units.h"

namespace {

std::string ElevationCaption(std::string_view label, elevation_unit_t unit, bool whole) {
    const std::optional<float> elevation = ParseFloat(label);
    return elevation ? FormatElevationEx(*elevation, unit, whole).text : std::string(label);
}

std::string NameAndElevationCaption(std::string_view label, elevation_unit_t unit) {
    const size_t code = label.find(kLabelElevationCode);
    if (code == std::string_view::npos)
        return std::string(label);
    const std::optional<float> elevation = ParseFloat(label.substr(code + kLabelElevationCode.size()));
    if (!elevation)
        return std::string(label);
    const std::string name = code == 0 ? "" : std::string(label.substr(0, code)) + ' ';
    return name + FormatElevationEx(*elevation, unit, true).text;
}

label_caption_t RoadCaption(std::string_view label) {
    if (!label.starts_with(kLabelCodeStart))
        return {std::string(label)};
    std::string_view rest = label.substr(kLabelCodeStart.size());
    const uint32_t code = ParseHex(rest).value_or(0);
    const bool has_text = SkipChar(rest, ']') && !rest.empty();
    return {std::string(has_text ? rest : label), (code >= 0x01 && code <= 0x06) || (code >= 0x2A && code <= 0x2F)};
}

}  // namespace

label_caption_t LabelCaption(std::string_view label, label_drawing_t drawing, elevation_unit_t map_unit) {
    using enum label_drawing_t;
    switch (drawing) {
        case kElevation:
        case kRotatedElevation: return {ElevationCaption(label, map_unit, true)};
        case kDepth:
        case kRotatedDepth: return {ElevationCaption(label, map_unit, false)};
        case kWithElevation: return {NameAndElevationCaption(label, map_unit)};
        case kShieldOrRotated: return RoadCaption(label);
        default: return {std::string(label)};
    }
}
