#include "import/dxf/dxf_appearance.h"

color_t DxfPaletteColor(int index) {
    static constexpr uint32_t kBasic[] = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                          0x0000FF, 0xFF00FF, 0x000000, 0x414141, 0x808080};
    static constexpr uint8_t kShades[] = {255, 189, 129, 104, 79};
    static constexpr uint8_t kGreys[] = {51, 80, 105, 130, 190, 255};
    constexpr int kFirstHue = 10, kFirstGrey = 250, kHues = 24, kColorsPerHue = 10;

    if (index < 0 || index > kDxfColorWhite)
        return 0;
    if (index < kFirstHue)
        return HexColor(kBasic[index]);
    if (index >= kFirstGrey) {
        const uint8_t grey = kGreys[index - kFirstGrey];
        return Rgb(grey, grey, grey);
    }
    // Each hue has five shades, each full and then pale.
    const int hue = (index - kFirstHue) / kColorsPerHue;
    const int high = kShades[index % kColorsPerHue / 2];
    const int low = index % 2 ? high * 2 / 3 : 0;
    const auto channel = [&](int own_hue) {
        constexpr int kSextant = kHues / 6;
        const int distance = std::min(std::abs(hue - own_hue), kHues - std::abs(hue - own_hue));
        return static_cast<uint8_t>(low + (high - low) * std::clamp(2 * kSextant - distance, 0, kSextant) / kSextant);
    };
    return Rgb(channel(0), channel(kHues / 3), channel(2 * kHues / 3));
}

uint32_t LongestPattern(std::span<const dxf_import_item_t> items) {
    uint32_t longest = 0;
    for (const dxf_import_item_t& item : items) {
        if (item.style.line_type)
            longest = std::max(longest, item.style.line_type->pattern_length);
    }
    return longest;
}

std::vector<dxf_dash_t> LayOutDashes(const dxf_ltype_t& type, uint32_t longest_pattern, int width) {
    constexpr double kRepeats = 3;
    if (type.pattern_length == 0 || longest_pattern == 0)
        return {{0, width}};
    const double scale = width / (kRepeats * longest_pattern);
    double period = 0;
    for (const dxf_ltype_element_t& element : type.elements)
        period += element.length;
    if (period == 0)
        return {};
    // Too fine to be seen, and nearly endless to walk.
    if (period * scale < 1)
        return {{0, width}};

    std::vector<dxf_dash_t> dashes;
    double walked = 0;
    for (int from = 0;;) {
        for (const dxf_ltype_element_t& element : type.elements) {
            walked += element.length;
            const double to = std::floor(scale * walked + 0.5);
            if (to > width)
                return dashes;
            if (!element.gap)
                dashes.emplace_back(from, static_cast<int>(to));
            from = static_cast<int>(to);
        }
    }
}
