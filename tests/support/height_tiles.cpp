#include "support/height_tiles.h"

#include <cmath>

std::string TileBytes(const std::function<int(int row, int column)>& height) {
    std::string bytes(2 * kTileSide * kTileSide, '\0');
    char* out = bytes.data();
    for (int i = 0; i < kTileSide * kTileSide; ++i) {
        const int metres = height(i / kTileSide, i % kTileSide);
        *out++ = static_cast<char>(metres >> 8);
        *out++ = static_cast<char>(metres);
    }
    return bytes;
}

std::string ConeTile() {
    return TileBytes([](int row, int column) {
        if (row >= 1000 && row < 1020 && column >= 900 && column < 940)
            return kTileVoid;
        return std::max(5, static_cast<int>(std::lround(455 - std::hypot(column - 300, row - 480))));
    });
}
