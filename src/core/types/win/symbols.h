// The point symbols. They are cursor resources, but DrawIcon is far too slow for a map full of points, so each is
// turned into a bitmap once.
#pragma once

#include "core/types/win/canvas.h"

constexpr int kSymbolSize = 16;

class symbol_t {
public:
    // Takes a symbol_id_t.
    explicit symbol_t(int id);

    // Puts the hot spot on the pixel (x, y).
    void Draw(HDC dc, int x, int y) const;
    // The same pixels, many times faster, by writing them into the canvas. False, with nothing drawn, where the symbol
    // would cross its edge.
    bool Stamp(const canvas_t& canvas, int x, int y) const;
    POINT HotSpot() const { return hot_spot_; }

private:
    POINT hot_spot_ = {};
    // The mask on the left, the picture on black on the right.
    canvas_t images_{2 * kSymbolSize, kSymbolSize};
};

// Loaded on first use; those of the types and of waypoints are loaded by CreateTypeStyles.
const symbol_t& GetSymbol(int id);
void DeleteSymbols();
