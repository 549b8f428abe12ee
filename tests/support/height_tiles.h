// SRTM tiles for tests.
#pragma once

#include <functional>
#include <string>

constexpr int kTileSide = 1201;
constexpr int kTileVoid = -32768;

// Rows count from the north.
std::string TileBytes(const std::function<int(int row, int column)>& height);
// The cone of tests/data/raster/README.md: 455 m high on a plain of 5 m, with a void to the south-east of it.
std::string ConeTile();
