#include "devices/garmin/device_info.h"

#include <algorithm>

#include "core/format.h"
#include "core/text_scan.h"

namespace garmin {
namespace {

constexpr size_t kProductTextsOffset = 4;

struct product_row_t {
    std::vector<int16_t> ids;
    const char* capabilities;
    int16_t lowest_version = 0;
    int16_t highest_version = INT16_MAX;
};

// The first row that fits holds. The last three list only the protocols that the editor uses.
const product_row_t kProducts[] = {
    {{7}, "P000 L001 A010 A100/100 A200/200/100 A500/500 A600/600 A700/700"},
    {{20}, "P000 L002 A011 A100/150 A200/201/150 A400/450 A500/550 A600/600 A700/700"},
    {{29}, "P000 L001 A010 A100/102 A200/201/102 A300/300 A400/102 A500/500 A600/600 A700/700", 400},
    {{77}, "P000 L001 A010 A100/103 A200/201/103 A300/300 A500/501 A600/600 A700/700", 350, 360},
    {{33, 34, 52, 64, 98}, "P000 L002 A011"},
    {{14, 15}, "P000 L001 A010"},
    {{13, 18, 22, 23, 24, 25, 29, 31, 35, 36, 39, 41, 42, 44, 45, 47, 48,  49,  50,  53,
      55, 56, 59, 61, 62, 71, 72, 73, 74, 76, 77, 87, 88, 95, 96, 97, 100, 105, 106, 112},
     "P000 L001 A010 A300/300"},
};

std::vector<capability_t> ParseCapabilities(std::string_view text) {
    std::vector<capability_t> capabilities;
    while (!text.empty()) {
        const char tag = text.front() == '/' ? 'D' : text.front();
        text.remove_prefix(1);
        capabilities.push_back({tag, static_cast<uint16_t>(ParseUInt(text).value_or(0))});
        SkipSpaces(text);
    }
    return capabilities;
}

void DecodeDataType(uint16_t type, track_layout_t& layout) {
    switch (type) {
        case 300: layout.new_track = 12; break;
        case 301:
            layout.altitude = 12;
            layout.depth = 16;
            layout.new_track = 20;
            break;
        case 302:
            layout.altitude = 12;
            layout.depth = 16;
            layout.temperature = 20;
            layout.new_track = 24;
            break;
        case 303:
        case 304: layout.altitude = 12; break;
        case 310:
        case 312:
            layout.named_headers = true;
            layout.highest_color = type == 310 ? 15 : 16;
            break;
    }
}

}  // namespace

std::vector<capability_t> BuiltInCapabilities(int16_t product, int16_t version) {
    for (const product_row_t& row : kProducts) {
        if (std::ranges::count(row.ids, product) > 0 && row.lowest_version <= version && version <= row.highest_version)
            return ParseCapabilities(row.capabilities);
    }
    return {};
}

protocols_t DecodeCapabilities(const std::vector<capability_t>& capabilities) {
    using enum link_protocol_t;
    protocols_t protocols;
    for (const auto [tag, number] : capabilities) {
        if (tag == 'L')
            protocols.link = number == 1 ? kL001 : number == 2 ? kL002 : kL000;
        else if (tag == 'A' && number == 10)
            protocols.commands = command_protocol_t::kA010;
        else if (tag == 'A' && number == 11)
            protocols.commands = command_protocol_t::kA011;
        else if (tag == 'D')
            DecodeDataType(number, protocols.tracks);
    }
    return protocols;
}

std::string DescribeDevice(const device_info_t& info) {
    std::string text;
    std::string_view texts = info.product_data;
    texts.remove_prefix(std::min(texts.size(), kProductTextsOffset));
    while (!texts.empty())
        text.append(NextField(texts, '\0')).append("\r\n");

    bool line_begun = false;
    for (const auto [tag, number] : info.capabilities) {
        if (tag == 'D') {
            text += Format(" <%c%03d>", tag, number);
            line_begun = true;
        } else if (tag == 'A') {
            text += Format(line_begun ? "\r\n%c%03d" : "%c%03d", tag, number);
            line_begun = true;
        } else if (tag == 'L' || tag == 'P') {
            text += Format(line_begun ? "\r\n%c%03d\r\n" : "%c%03d\r\n", tag, number);
            line_begun = false;
        }
    }
    return text;
}

}  // namespace garmin
