#include "core/types/win/symbols.h"

#include <map>

namespace {

constexpr int kCursorSize = 32;

std::map<int, symbol_t> g_Symbols;

}  // namespace

symbol_t::symbol_t(int id) {
    // LoadCursor would scale the picture to the system's cursor size.
    const auto cursor = static_cast<HICON>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_CURSOR, kCursorSize, kCursorSize, LR_SHARED));
    ICONINFO info = {};
    GetIconInfo(cursor, &info);
    const bitmap_t mask_copy(info.hbmMask);
    const bitmap_t color_copy(info.hbmColor);
    hot_spot_ = {static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)};

    DrawIconEx(images_, 0, 0, cursor, 0, 0, 0, nullptr, DI_MASK);
    PatBlt(images_, kSymbolSize, 0, kSymbolSize, kSymbolSize, BLACKNESS);
    DrawIconEx(images_, kSymbolSize, 0, cursor, 0, 0, 0, nullptr, DI_NORMAL);
}

void symbol_t::Draw(HDC dc, int x, int y) const {
    x -= hot_spot_.x;
    y -= hot_spot_.y;
    BitBlt(dc, x, y, kSymbolSize, kSymbolSize, images_, 0, 0, SRCAND);
    BitBlt(dc, x, y, kSymbolSize, kSymbolSize, images_, kSymbolSize, 0, SRCINVERT);
}

bool symbol_t::Stamp(const canvas_t& canvas, int x, int y) const {
    x -= hot_spot_.x;
    y -= hot_spot_.y;
    if (!canvas.Contains({x, y, x + kSymbolSize, y + kSymbolSize}))
        return false;
    for (int row = 0; row < kSymbolSize; ++row) {
        uint32_t* target = canvas.PixelAt(x, y + row);
        const uint32_t* source = images_.PixelAt(0, row);
#pragma GCC ivdep
        for (int i = 0; i < kSymbolSize; ++i)
            target[i] = (target[i] & source[i]) ^ source[kSymbolSize + i];
    }
    return true;
}

const symbol_t& GetSymbol(int id) {
    return g_Symbols.try_emplace(id, id).first->second;
}

void DeleteSymbols() {
    g_Symbols.clear();
}
