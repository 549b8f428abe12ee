#include "shell/view/win/highlight_layer.h"

namespace {

constexpr uint32_t kColorBits = 0xFFFFFF;
// Colours that no highlight uses.
constexpr uint32_t kUntouched = 0x123456;
constexpr uint32_t kInverted = kUntouched ^ kColorBits;

}  // namespace

highlight_layer_t::highlight_layer_t(pixel_size_t size) : canvas_t(size.width, size.height) {
    if (IsValid())
        std::fill(PixelAt(0, 0), PixelAt(0, Height()), kUntouched);
}

void highlight_layer_t::LayOver(const canvas_t& target, pixel_t offset) const {
    const RECT shared = {std::max(offset.x, 0), std::max(offset.y, 0), std::min(offset.x + Width(), target.Width()),
                         std::min(offset.y + Height(), target.Height())};
    if (!IsValid() || !target.Contains(shared))
        return;
    GdiFlush();
    for (int y = shared.top; y < shared.bottom; ++y) {
        const uint32_t* from = PixelAt(shared.left - offset.x, y - offset.y);
        for (uint32_t& pixel : std::span(target.PixelAt(shared.left, y), target.PixelAt(shared.right, y))) {
            const uint32_t color = *from++ & kColorBits;
            pixel = color == kUntouched ? pixel : color == kInverted ? pixel ^ kColorBits : color;
        }
    }
}
