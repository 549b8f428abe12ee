#include "raster/codecs/tiff_colors.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "raster/codecs/image_codec.h"

namespace {

using enum tiff_tag_t;

constexpr uint32_t kMaxByte = UINT8_MAX;

uint32_t MaxSample(uint32_t bits) {
    return (1u << bits) - 1;
}

uint8_t ScaleToByte(uint32_t value, uint32_t max) {
    return static_cast<uint8_t>(value * kMaxByte / max);
}

template <typename Pixel>
class CTifPalettedDecoderBase : public CTifRawDecoder {
public:
    void DecodeRow(const sample_rows_t& samples, CImageBuffer& picture, int y) const final {
        std::ranges::transform(samples[0], picture.Row<Pixel>(y).begin(), [this](size_t i) { return palette_[i]; });
    }

protected:
    std::vector<Pixel> palette_;
};

class CTifGrayscaleDecoder final : public CTifPalettedDecoderBase<grey_pixel_t> {
public:
    bool Prepare(const tiff_layout_t& layout, CTiffDirectory&) override {
        const uint32_t max = MaxSample(layout.bits[0]);
        for (uint32_t i = 0; i <= max; ++i)
            palette_.push_back({ScaleToByte(i, max), kOpaque});
        if (layout.photometric == photometric_t::kWhiteIsZero)
            std::ranges::reverse(palette_);
        return true;
    }
};

class CTifPalettedDecoder final : public CTifPalettedDecoderBase<color_pixel_t> {
public:
    bool Prepare(const tiff_layout_t& layout, CTiffDirectory& directory) override {
        const size_t count = size_t{1} << layout.bits[0];
        const auto colors = directory.Values(kColorMap, tiff_type_t::kShort, 3 * count);
        if (!colors)
            return RefusePicture("Palette required");
        // Some programs store 8-bit values where 16-bit ones belong.
        const uint32_t max = std::ranges::max(*colors) > kMaxByte ? UINT16_MAX : kMaxByte;
        const auto level = [&](size_t index) { return ScaleToByte((*colors)[index], max); };
        for (size_t i = 0; i < count; ++i)
            palette_.push_back({level(2 * count + i), level(count + i), level(i), kOpaque});
        return true;
    }
};

class CTifRgbDecoder final : public CTifRawDecoder {
public:
    bool Prepare(const tiff_layout_t& layout, CTiffDirectory&) override {
        bits_ = layout.bits;
        return true;
    }

    void DecodeRow(const sample_rows_t& samples, CImageBuffer& picture, int y) const override {
        const std::span<color_pixel_t> pixels = picture.Row<color_pixel_t>(y);
        for (size_t x = 0; x < pixels.size(); ++x) {
            const auto level = [&](size_t sample) {
                const uint16_t value = samples[sample][x];
                return bits_[sample] == 16 ? ScaleToByte(value, UINT16_MAX) : static_cast<uint8_t>(value);
            };
            pixels[x] = {level(2), level(1), level(0), kOpaque};
        }
    }

private:
    std::vector<uint32_t> bits_;
};

color_pixel_t CmykToRgb(float cyan, float magenta, float yellow, float black) {
    const auto level = [black](float ink) {
        return static_cast<uint8_t>(std::lround((1 - black) * (1 - ink) * kMaxByte));
    };
    return {level(yellow), level(magenta), level(cyan), kOpaque};
}

class CTifSeparatedDecoder final : public CTifRawDecoder {
public:
    bool Prepare(const tiff_layout_t& layout, CTiffDirectory& directory) override {
        const auto samples = static_cast<int>(layout.bits.size());
        const auto inks = static_cast<int>(layout.color_samples);
        const auto ink_set = static_cast<int>(directory.Value(kInkSet).value_or(kCmykInkSet));
        if (samples != inks)
            return RefusePicture("Wrong number of pixel samples (%d) for %d inks", samples, inks);
        if (ink_set != kCmykInkSet)
            return RefusePicture("Inkset: %d not yet implemented", ink_set);
        if (layout.color_samples < kCmykInks)
            return RefusePicture("Not enougth pixel samples (%d) for %d inkset", samples, ink_set);
        return ReadDotRanges(layout, directory);
    }

    void DecodeRow(const sample_rows_t& samples, CImageBuffer& picture, int y) const override {
        const std::span<color_pixel_t> pixels = picture.Row<color_pixel_t>(y);
        for (size_t x = 0; x < pixels.size(); ++x) {
            const auto ink = [&](size_t i) {
                return std::clamp((samples[i][x] - ranges_[i].min) * ranges_[i].scale, 0.0f, 1.0f);
            };
            pixels[x] = CmykToRgb(ink(0), ink(1), ink(2), ink(3));
        }
    }

private:
    static constexpr int kCmykInkSet = 1;

    struct dot_range_t {
        float min;
        float scale;
    };

    bool ReadDotRanges(const tiff_layout_t& layout, CTiffDirectory& directory) {
        const auto limits = directory.Values(kDotRange, tiff_type_t::kAny);
        if (limits && limits->size() != 2 && limits->size() != 2 * kCmykInks)
            return RefusePicture("Bad DotRange tag size: %d", static_cast<int>(limits->size()));
        for (size_t ink = 0; ink < kCmykInks; ++ink) {
            const uint32_t min = limits ? (*limits)[2 * ink % limits->size()] : 0;
            const uint32_t max = limits ? (*limits)[(2 * ink + 1) % limits->size()] : MaxSample(layout.bits[ink]);
            if (min >= max)
                return RefusePicture("Reverse and empty ink dot ranges not supported");
            ranges_[ink] = {static_cast<float>(min), 1 / static_cast<float>(max - min)};
        }
        return true;
    }

    std::array<dot_range_t, kCmykInks> ranges_{};
};

std::unique_ptr<CTifRawDecoder> DecoderFor(photometric_t photometric) {
    switch (photometric) {
        case photometric_t::kWhiteIsZero:
        case photometric_t::kBlackIsZero: return std::make_unique<CTifGrayscaleDecoder>();
        case photometric_t::kRgb: return std::make_unique<CTifRgbDecoder>();
        case photometric_t::kPalette: return std::make_unique<CTifPalettedDecoder>();
        case photometric_t::kSeparated: return std::make_unique<CTifSeparatedDecoder>();
        case photometric_t::kYCbCr: RefusePicture("YCbCr image format is not yet implemented"); break;
        default: RefusePicture("%d image format not yet implemented", static_cast<int>(photometric));
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<CTifRawDecoder> MakeTiffDecoder(const tiff_layout_t& layout, CTiffDirectory& directory) {
    std::unique_ptr<CTifRawDecoder> decoder = DecoderFor(layout.photometric);
    return decoder && decoder->Prepare(layout, directory) ? std::move(decoder) : nullptr;
}
