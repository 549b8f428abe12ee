#include "core/types/win/label_fonts.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/host.h"
#include "core/types/win/canvas.h"
#include "platform/win/handle.h"
#include "shell/shared_gdi.h"

namespace {

constexpr const char* kFace = "Sans Serif";
constexpr int kLargeHeight = 18;
constexpr int kMediumHeight = 14;
constexpr int kRotatedHeight = 12;
constexpr int kMaxAngle = 90;
constexpr int kTenthsPerDegree = 10;

// Asked for once, so that measuring a label needs no device context and may happen on any thread.
struct font_metrics_t {
    std::array<int, UINT8_MAX + 1> widths = {};
    size_t height = 0;
};

struct rotated_font_t {
    font_t font;
    // The system keeps the glyphs of only a few fonts that are selected nowhere, and a street map uses all of these.
    std::optional<canvas_t> keeper;
};

font_t g_LargeFont;
font_t g_MediumFont;
std::array<rotated_font_t, 2 * kMaxAngle + 1> g_RotatedFonts;
std::array<font_metrics_t, kLabelFontCount> g_Metrics;

font_t CreateBoldFont(int height) {
    LOGFONTA font = DescribeFont(kFace, height);
    font.lfWeight = FW_BOLD;
    return font_t(CreateFontIndirectA(&font));
}

font_t CreateRotatedFont(int angle) {
    LOGFONTA font = DescribeFont(kFace, kRotatedHeight);
    font.lfWeight = FW_NORMAL;
    font.lfPitchAndFamily = VARIABLE_PITCH;
    font.lfEscapement = font.lfOrientation = angle * kTenthsPerDegree;
    return font_t(CreateFontIndirectA(&font));
}

font_metrics_t ReadMetrics(HFONT font) {
    const window_dc_t screen(nullptr);
    const selected_object_t selected(screen, font);
    font_metrics_t metrics;
    GetCharWidth32A(screen, 0, UINT8_MAX, metrics.widths.data());
    TEXTMETRICA text = {};
    GetTextMetricsA(screen, &text);
    metrics.height = text.tmHeight;
    return metrics;
}

}  // namespace

void CreateLabelFonts() {
    g_LargeFont = CreateBoldFont(kLargeHeight);
    g_MediumFont = CreateBoldFont(kMediumHeight);
    for (int angle = -kMaxAngle; angle <= kMaxAngle; ++angle)
        g_RotatedFonts[angle + kMaxAngle].font = CreateRotatedFont(angle);
    for (int font = 0; font < kLabelFontCount; ++font)
        g_Metrics[font] = ReadMetrics(LabelFont(static_cast<label_font_t>(font)));
}

void DeleteLabelFonts() {
    g_LargeFont.Close();
    g_MediumFont.Close();
    for (rotated_font_t& rotated : g_RotatedFonts) {
        rotated.keeper.reset();
        rotated.font.Close();
    }
}

HFONT LabelFont(label_font_t font) {
    switch (font) {
        case label_font_t::kLarge: return g_LargeFont;
        case label_font_t::kMedium: return g_MediumFont;
        default: return g_SmallFont;
    }
}

HFONT RotatedLabelFont(int angle) {
    rotated_font_t& rotated = g_RotatedFonts[std::clamp(angle, -kMaxAngle, kMaxAngle) + kMaxAngle];
    if (!rotated.keeper)
        SelectObject(rotated.keeper.emplace(1, 1), rotated.font);
    return rotated.font;
}

text_size_t MeasureLabelText(label_font_t font, std::string_view text) {
    const font_metrics_t& metrics = g_Metrics[static_cast<size_t>(font)];
    text_size_t size = {0, metrics.height};
    for (const char c : text)
        size.width += metrics.widths[static_cast<uint8_t>(c)];
    return size;
}
