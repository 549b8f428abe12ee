#include "raster/image/image_buffer.h"

#include <algorithm>
#include <vector>

#include "core/out_of_memory.h"
#include "platform/memory.h"

namespace {

template <typename Pixel>
std::unique_ptr<Pixel[]> AllocatePixels(uint32_t width, uint32_t height) {
    const uint64_t count = uint64_t{width} * height;
    if (count > kMaxImageBufferBytes / sizeof(Pixel))
        throw COutOfMemory(std::min(count, UINT64_MAX / sizeof(Pixel)) * sizeof(Pixel), FreeMemory());
    return std::make_unique_for_overwrite<Pixel[]>(static_cast<size_t>(count));
}

template <typename Pixel>
void Convert(Pixel source, Pixel& target) {
    target = source;
}

void Convert(grey_pixel_t source, color_pixel_t& target) {
    target = {source.grey, source.grey, source.grey, source.alpha};
}

void Convert(color_pixel_t source, grey_pixel_t& target) {
    // The weights add up to 2^24, so white stays white.
    const uint32_t sum = source.green * 9848226u + source.red * 5016387u + source.blue * 1912603u;
    target = {static_cast<uint8_t>(sum >> 24), source.alpha};
}

// Colours come out multiplied by their alpha.
struct blender_t {
    unsigned target_weight;

    template <typename Source, typename Target>
    void operator()(Source source, Target& target) const {
        if (source.alpha == 0)
            return;
        if (target.alpha == 0)
            return Convert(source, target);
        const unsigned source_share = source.alpha * (kOpaque - target_weight);
        const unsigned target_share = target.alpha * target_weight;
        Mix(source, target, [=](unsigned from, unsigned onto) {
            return static_cast<uint8_t>((from * source_share + onto * target_share) / (kOpaque * kOpaque));
        });
        target.alpha = static_cast<uint8_t>((source_share + target_share) / kOpaque);
    }

    static uint8_t Grey(grey_pixel_t pixel) { return pixel.grey; }
    static uint8_t Grey(color_pixel_t pixel) {
        return static_cast<uint8_t>(0.299f * pixel.red + 0.587f * pixel.green + 0.114f * pixel.blue);
    }
    static void Mix(auto source, grey_pixel_t& target, auto mix) { target.grey = mix(Grey(source), target.grey); }
    static void Mix(auto source, color_pixel_t& target, auto mix) {
        color_pixel_t color;
        Convert(source, color);
        target.blue = mix(color.blue, target.blue);
        target.green = mix(color.green, target.green);
        target.red = mix(color.red, target.red);
    }
};

// For `count` target columns or rows from the `first` of the `to_size`, those of the source.
std::vector<int> SourceIndexes(int64_t first, int count, int to_size, int from, int from_size, int source_size) {
    std::vector<int> indexes(count);
    for (int i = 0; i < count; ++i) {
        const int64_t index = from + ScaleRounded(first + i, from_size, to_size);
        indexes[i] = static_cast<int>(std::clamp<int64_t>(index, 0, source_size - 1));
    }
    return indexes;
}

void Stretch(const CImageBuffer& source, const pixel_rect_t& from, CImageBuffer& target, const pixel_rect_t& to,
             auto put) {
    const pixel_rect_t part = to.Intersection(target.Extent());
    if (part.IsEmpty() || source.Extent().IsEmpty())
        return;
    const auto columns = SourceIndexes(part.x - to.x, part.width, to.width, from.x, from.width, source.Width());
    const auto rows = SourceIndexes(part.y - to.y, part.height, to.height, from.y, from.height, source.Height());
    source.WithPixelType([&]<typename Source>(Source) {
        target.WithPixelType([&]<typename Target>(Target) {
            for (int y = 0; y < part.height; ++y) {
                const Source* in = source.Row<Source>(rows[y]).data();
                Target* out = target.Row<Target>(part.y + y).data() + part.x;
                for (const int column : columns)
                    put(in[column], *out++);
            }
        });
    });
}

}  // namespace

pixel_rect_t pixel_rect_t::Intersection(const pixel_rect_t& other) const {
    const int left = std::max(x, other.x);
    const int top = std::max(y, other.y);
    const int64_t right = std::min(int64_t{x} + width, int64_t{other.x} + other.width);
    const int64_t bottom = std::min(int64_t{y} + height, int64_t{other.y} + other.height);
    if (right <= left || bottom <= top)
        return {};
    return {left, top, static_cast<int>(right - left), static_cast<int>(bottom - top)};
}

CImageBuffer::CImageBuffer(uint32_t width, uint32_t height, pixel_format_t format)
    : width_(static_cast<int>(width)), height_(static_cast<int>(height)) {
    if (format == pixel_format_t::kColor)
        color_ = AllocatePixels<color_pixel_t>(width, height);
    else
        grey_ = AllocatePixels<grey_pixel_t>(width, height);
}

color_pixel_t CImageBuffer::ColorAt(int x, int y) const {
    color_pixel_t color;
    WithPixelType([&]<typename Pixel>(Pixel) { Convert(Row<Pixel>(y)[x], color); });
    return color;
}

void CImageBuffer::StretchCopyTo(CImageBuffer& target, const pixel_rect_t& to, const pixel_rect_t& from) const {
    Stretch(*this, from, target, to, [](auto source, auto& pixel) { Convert(source, pixel); });
}

void CImageBuffer::StretchBlendTo(CImageBuffer& target, const pixel_rect_t& to, const pixel_rect_t& from,
                                  uint8_t weight) const {
    Stretch(*this, from, target, to, blender_t{weight});
}
