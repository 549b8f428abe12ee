// Describes pixels in memory to GDI.
#pragma once

#include <windows.h>

// Of an uncompressed bottom-up bitmap without a palette.
inline BITMAPINFO DescribeDib(int width, int height, WORD bits_per_pixel) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bits_per_pixel;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}
