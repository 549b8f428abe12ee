#include "import/dxf/win/dxf_style_pictures.h"

#include "import/dxf/dxf_appearance.h"
#include "shell/shared_gdi.h"

namespace {

constexpr int kIconSize = 14;

void DrawSquare(HDC dc, int left, HGDIOBJ brush, bool framed) {
    const RECT square{left, 0, left + kIconSize, kIconSize};
    FillRect(dc, &square, static_cast<HBRUSH>(brush));
    if (framed)
        FrameRect(dc, &square, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

void DrawSplitSquare(HDC dc, int left, HGDIOBJ upper_brush, HGDIOBJ lower_brush) {
    DrawSquare(dc, left, upper_brush, true);
    const selected_object_t pen(dc, GetStockObject(NULL_PEN));
    const selected_object_t brush(dc, lower_brush);
    const POINT corners[] = {{left + kIconSize, 0}, {left + kIconSize, kIconSize}, {left, kIconSize}};
    Polygon(dc, corners, std::size(corners));
}

void DrawColorIcon(HDC dc, int index) {
    const int left = index * kIconSize;
    if (index == kDxfColorForeground) {
        DrawSplitSquare(dc, left, GetStockObject(WHITE_BRUSH), GetStockObject(BLACK_BRUSH));
    } else if (index == kDxfColorByLayer) {
        DrawSplitSquare(dc, left, g_YellowBrush, g_BlueBrush);
    } else {
        const color_t color = DxfPaletteColor(index);
        const bool is_light = 0.299 * GetRValue(color) + 0.587 * GetGValue(color) + 0.114 * GetBValue(color) > 128;
        DrawSquare(dc, left, brush_t(CreateSolidBrush(color)), is_light);
    }
}

}  // namespace

image_list_t DxfColorImageList() {
    constexpr int kIcons = kDxfColorByLayer + 1;
    const window_dc_t screen(nullptr);
    const bitmap_t strip(CreateCompatibleBitmap(screen, kIcons * kIconSize, kIconSize));
    {
        const memory_dc_t dc(CreateCompatibleDC(screen));
        const selected_object_t bitmap(dc, strip);
        for (int index = 0; index < kIcons; ++index)
            DrawColorIcon(dc, index);
    }
    image_list_t images(ImageList_Create(kIconSize, kIconSize, ILC_COLORDDB, kIcons, 0));
    ImageList_Add(images, strip, nullptr);
    return images;
}

void DrawLineStylePreview(HDC dc, RECT area, const dxf_line_style_t* style, uint32_t longest_pattern) {
    constexpr int kMargin = 4;
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    FrameRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (!style)
        return;
    InflateRect(&area, -kMargin, -kMargin);
    const pen_t pen(CreatePen(PS_SOLID, 1, DxfPaletteColor(style->color == kDxfColorWhite ? 0 : style->color)));
    const selected_object_t selected(dc, pen);
    const int middle = (area.top + area.bottom) / 2;
    for (const auto& [from, to] : LayOutDashes(*style->line_type, longest_pattern, area.right - area.left)) {
        MoveToEx(dc, area.left + from, middle, nullptr);
        LineTo(dc, area.left + to, middle);
    }
}
