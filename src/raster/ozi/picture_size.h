// Keeps oversized pictures from the system's decoders. Some of them compute the size of their buffer in 32 bits and
// then write beyond it, so the header is read here first.
#pragma once

#include <cstdint>
#include <string_view>

// False, after a warning, when so many colour pixels do not fit into a CImageBuffer.
bool CheckImageBufferSize(uint32_t width, uint32_t height);
// The same for the size that a JPEG, PNG, GIF, BMP or TIFF file claims, and that a JPEG has the bytes for it. Other
// files pass.
bool CheckClaimedImageSize(std::string_view file);
