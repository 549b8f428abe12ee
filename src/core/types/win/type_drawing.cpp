#include "core/types/win/type_drawing.h"

#include <deque>
#include <map>

#include "core/types/win/label_fonts.h"
#include "resources/symbol_ids.h"
#include "shell/shared_gdi.h"

namespace {

constexpr int kPatternSize = 16;
constexpr int kImageListStep = 64;

struct line_objects_t {
    pen_t pen;
    pen_t flat_pen;
};

struct fill_objects_t {
    brush_t brush;
    pen_t outline_pen;
    brush_t hatch_brush;
};

std::map<line_style_t, line_objects_t> g_Lines;
std::map<fill_style_t, fill_objects_t> g_Fills;
std::deque<type_drawing_t> g_Drawings;
std::map<std::pair<const type_set_t*, rgn_kind_t>, image_list_t> g_ImageLists;

int PenStyle(stroke_t stroke) {
    switch (stroke) {
        case stroke_t::kDashed: return PS_DASH;
        case stroke_t::kDotted: return PS_DOT;
        default: return PS_SOLID;
    }
}

const line_objects_t& LineObjects(const line_style_t& line) {
    line_objects_t& objects = g_Lines[line];
    if (!objects.pen) {
        const int style = PenStyle(line.stroke);
        const LOGBRUSH ink = {BS_SOLID, line.color, 0};
        objects.pen = pen_t(CreatePen(style, line.width, line.color));
        objects.flat_pen = pen_t(ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT | style, line.width, &ink, 0, nullptr));
    }
    return objects;
}

brush_t CreateFillBrush(const fill_style_t& fill) {
    switch (fill.texture) {
        case texture_t::kDiagonalHatch: return brush_t(CreateHatchBrush(HS_BDIAGONAL, fill.color));
        case texture_t::kVerticalHatch: return brush_t(CreateHatchBrush(HS_VERTICAL, fill.color));
        case texture_t::kCrossHatch: return brush_t(CreateHatchBrush(HS_DIAGCROSS, fill.color));
        case texture_t::kPattern: return CreateTintedPatternBrush(fill.pattern, fill.color);
        default: return brush_t(CreateSolidBrush(fill.color));
    }
}

color_t FirstPixel(HBRUSH brush) {
    const canvas_t canvas(1, 1);
    canvas.Fill(brush);
    return GetPixel(canvas, 0, 0);
}

const fill_objects_t& FillObjects(const fill_style_t& fill) {
    fill_objects_t& objects = g_Fills[fill];
    if (!objects.brush) {
        objects.brush = CreateFillBrush(fill);
        const color_t color = fill.texture == texture_t::kPattern ? FirstPixel(objects.brush) : fill.color;
        objects.outline_pen = pen_t(CreatePen(PS_SOLID, 1, color));
        objects.hatch_brush = brush_t(CreateHatchBrush(HS_DIAGCROSS, color));
    }
    return objects;
}

type_drawing_t DeriveDrawing(const rgn_type_t& type) {
    type_drawing_t drawing = {.pen = g_NullPen, .flat_pen = g_NullPen, .brush = g_NullBrush};
    if (type.pen.stroke != stroke_t::kNone) {
        const line_objects_t& line = LineObjects(type.pen);
        drawing.pen = line.pen;
        drawing.flat_pen = line.flat_pen;
    }
    if (type.pen2.stroke != stroke_t::kNone)
        drawing.pen2 = LineObjects(type.pen2).pen;
    if (type.brush.texture != texture_t::kNone) {
        const fill_objects_t& fill = FillObjects(type.brush);
        drawing.brush = fill.brush;
        drawing.outline_pen = fill.outline_pen;
        drawing.hatch_brush = fill.hatch_brush;
    } else if (type.kind == kPolygon) {
        drawing.outline_pen = g_GreyPen;
        drawing.hatch_brush = g_NullBrush;
    }
    if (type.icon)
        drawing.symbol = &GetSymbol(type.icon);
    return drawing;
}

void DeriveTypeSetObjects(type_set_t& set) {
    for (rgn_type_t& type : set.types)
        type.drawing = &g_Drawings.emplace_back(DeriveDrawing(type));
}

void DrawSampleLine(HDC dc, HPEN pen) {
    const POINT ends[] = {{0, kSymbolSize / 2}, {kSymbolSize, kSymbolSize / 2}};
    const selected_object_t selected(dc, pen);
    Polyline(dc, ends, 2);
}

void DrawSample(HDC dc, const rgn_type_t& type) {
    const type_drawing_t& drawing = *type.drawing;
    SetBkMode(dc, TRANSPARENT);
    if (type.kind == kPoint) {
        drawing.symbol->Draw(dc, drawing.symbol->HotSpot().x, drawing.symbol->HotSpot().y);
    } else if (type.kind == kPolyline) {
        DrawSampleLine(dc, drawing.pen);
        if (drawing.pen2)
            DrawSampleLine(dc, drawing.pen2);
    } else {
        SetBrushOrgEx(dc, 1, 1, nullptr);
        const selected_object_t pen(dc, drawing.pen);
        const selected_object_t brush(dc, drawing.brush);
        Rectangle(dc, 0, 0, kSymbolSize, kSymbolSize);
    }
}

image_list_t CreateImageList(const type_set_t& set, rgn_kind_t kind) {
    image_list_t list(ImageList_Create(kSymbolSize, kSymbolSize, ILC_COLORDDB, kImageListStep, kImageListStep));
    for (const rgn_type_t& type : set.types) {
        if (type.kind == kind)
            AddTypeImage(list, type);
    }
    return list;
}

}  // namespace

void CreateTypeStyles() {
    CreateLabelFonts();
    GetSymbol(kSymbolWaypoint);
    for (type_set_t* set : g_TypeSets)
        DeriveTypeSetObjects(*set);
}

void DeleteTypeStyles() {
    for (type_set_t* set : g_TypeSets) {
        for (rgn_type_t& type : set->types)
            type.drawing = nullptr;
    }
    g_ImageLists.clear();
    g_Drawings.clear();
    g_Fills.clear();
    g_Lines.clear();
    DeleteSymbols();
    DeleteLabelFonts();
}

int AddTypeImage(HIMAGELIST images, const rgn_type_t& type) {
    canvas_t image(kSymbolSize, kSymbolSize);
    image.Fill(GetSysColorBrush(COLOR_WINDOW));
    DrawSample(image, type);
    return ImageList_Add(images, image.Finish(), nullptr);
}

HIMAGELIST TypeImageList(const type_set_t& set, rgn_kind_t kind) {
    // Painted on first use: the lists of all sets hold some 1,700 images, which would delay every start.
    image_list_t& list = g_ImageLists[{&set, kind}];
    if (!list)
        list = CreateImageList(set, kind);
    return list;
}

brush_t LoadPatternBrush(int pattern) {
    const bitmap_t bitmap(LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(pattern)));
    return brush_t(CreatePatternBrush(bitmap));
}

brush_t CreateTintedPatternBrush(int pattern, color_t tint) {
    const canvas_t plain(kPatternSize, kPatternSize);
    plain.Fill(LoadPatternBrush(pattern));
    canvas_t tinted(kPatternSize, kPatternSize);
    tinted.Fill(brush_t(CreateSolidBrush(tint)));
    BitBlt(tinted, 0, 0, kPatternSize, kPatternSize, plain, 0, 0, SRCAND);
    return brush_t(CreatePatternBrush(tinted.Finish()));
}
