// A bitmap in memory together with the device context that draws on it.
#pragma once

#include <cstdint>

#include "platform/win/handle.h"

// Has 32 bits per pixel whatever the screen has, and starts out black.
class canvas_t {
public:
    canvas_t(int width, int height) : bounds_{0, 0, width, height} {
        const BITMAPINFO format = {.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                                                 .biWidth = width,
                                                 .biHeight = -height,
                                                 .biPlanes = 1,
                                                 .biBitCount = 32}};
        void* pixels = nullptr;
        bitmap_ = bitmap_t(CreateDIBSection(dc_, &format, DIB_RGB_COLORS, &pixels, nullptr, 0));
        pixels_ = static_cast<uint32_t*>(pixels);
        SelectObject(dc_, bitmap_);
    }

    operator HDC() const { return dc_; }
    bool IsValid() const { return pixels_ != nullptr; }
    int Width() const { return bounds_.right; }
    int Height() const { return bounds_.bottom; }
    void Fill(HBRUSH brush) const { FillRect(dc_, &bounds_, brush); }
    void CopyTo(HDC target, int x, int y) const { BitBlt(target, x, y, Width(), Height(), dc_, 0, 0, SRCCOPY); }

    // False for an empty rectangle of pixels too, and for any when the bitmap could not be made.
    bool Contains(const RECT& rect) const {
        return pixels_ && 0 <= rect.left && rect.left < rect.right && rect.right <= Width() && 0 <= rect.top &&
               rect.top < rect.bottom && rect.bottom <= Height();
    }
    // 0xRRGGBB; the rows follow each other from the top. Call GdiFlush between drawing with GDI and coming here.
    uint32_t* PixelAt(int x, int y) const { return pixels_ + ptrdiff_t{y} * Width() + x; }

    // Ends the drawing: most functions refuse a bitmap that is selected into a device context.
    HBITMAP Finish() {
        dc_.Close();
        return bitmap_;
    }

private:
    RECT bounds_;
    uint32_t* pixels_ = nullptr;
    bitmap_t bitmap_;  // Outlives the device context that it is selected into.
    memory_dc_t dc_{CreateCompatibleDC(nullptr)};
};
