// A picture in ordinary memory. Its maker fills it; once shared, as a pointer to const, it is only read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

constexpr uint8_t kOpaque = 255;
constexpr uint64_t kMaxImageBufferBytes = INT32_MAX;

// In both kinds of pixel an alpha of 0 means transparent.
struct color_pixel_t {
    uint8_t blue, green, red, alpha;

    bool operator==(const color_pixel_t&) const = default;
};

struct grey_pixel_t {
    uint8_t grey, alpha;

    bool operator==(const grey_pixel_t&) const = default;
};

enum class pixel_format_t { kGrey, kColor };

// Rows count from the top.
struct pixel_rect_t {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const pixel_rect_t&) const = default;
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    pixel_rect_t Intersection(const pixel_rect_t& other) const;
};

class CImageBuffer {
public:
    // The pixels are not initialised. Throws COutOfMemory beyond 2 GB, or when there is no room.
    CImageBuffer(uint32_t width, uint32_t height, pixel_format_t format);

    int Width() const { return width_; }
    int Height() const { return height_; }
    pixel_rect_t Extent() const { return {0, 0, width_, height_}; }
    pixel_format_t Format() const { return color_ ? pixel_format_t::kColor : pixel_format_t::kGrey; }
    bool Is32Bit() const { return color_ != nullptr; }

    // Row y from the top; Pixel is the buffer's own kind. The rows lie bottom-up without padding, as in a
    // device-independent bitmap, so the last row is also the start of all pixels.
    template <typename Pixel>
    std::span<Pixel> Row(int y) {
        return {Pixels<Pixel>() + RowOffset(y), static_cast<size_t>(width_)};
    }
    template <typename Pixel>
    std::span<const Pixel> Row(int y) const {
        return {Pixels<Pixel>() + RowOffset(y), static_cast<size_t>(width_)};
    }
    // Of either kind of buffer.
    color_pixel_t ColorAt(int x, int y) const;

    // Calls visit(Pixel{}) with the buffer's kind of pixel.
    template <typename Visit>
    auto WithPixelType(Visit&& visit) const {
        return Is32Bit() ? visit(color_pixel_t{}) : visit(grey_pixel_t{});
    }

    // Scales the part `from` of this picture onto the part `to` of the target, as far as that lies within the target.
    // Each pixel is taken from the nearest one, converted to the target's format.
    void StretchCopyTo(CImageBuffer& target, const pixel_rect_t& to, const pixel_rect_t& from) const;
    void StretchCopyTo(CImageBuffer& target, const pixel_rect_t& to) const { StretchCopyTo(target, to, Extent()); }
    // The same, mixed with what is there, which keeps `weight` of 255 parts. A transparent pixel yields to the other.
    void StretchBlendTo(CImageBuffer& target, const pixel_rect_t& to, const pixel_rect_t& from, uint8_t weight) const;

private:
    size_t RowOffset(int y) const { return static_cast<size_t>(height_ - 1 - y) * width_; }
    template <typename Pixel>
    Pixel* Pixels() const {
        if constexpr (std::is_same_v<Pixel, color_pixel_t>)
            return color_.get();
        else
            return grey_.get();
    }

    int width_;
    int height_;
    // One of the two is null.
    std::unique_ptr<color_pixel_t[]> color_;
    std::unique_ptr<grey_pixel_t[]> grey_;
};

// value x numerator / denominator, to the nearest integer. None of them is negative.
constexpr int64_t ScaleRounded(int64_t value, int64_t numerator, int64_t denominator) {
    return (value * numerator + denominator / 2) / denominator;
}
