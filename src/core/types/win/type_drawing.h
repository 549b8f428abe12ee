// The pens, brushes and symbols with which the types are drawn. Types that look alike share them. They are made once
// at start-up and only read afterwards.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "core/types/type_set.h"
#include "core/types/win/symbols.h"

using image_list_t = unique_handle_t<HIMAGELIST, ImageList_Destroy>;

// What rgn_type_t::drawing points to.
struct type_drawing_t {
    HPEN pen = nullptr;       // The null pen for a type without a line.
    HPEN pen2 = nullptr;      // Null when there is no second pen.
    HPEN flat_pen = nullptr;  // `pen` with flat ends.
    HBRUSH brush = nullptr;   // The null brush for a type without a fill.
    // For transparent polygons, in the colour of the fill. Null for the types of points and lines.
    HPEN outline_pen = nullptr;
    HBRUSH hatch_brush = nullptr;
    const symbol_t* symbol = nullptr;  // Null for the types of lines and polygons.
};

// Makes the drawing objects and label fonts of all sets: after CreateSharedGdiObjects and InitTypeSets.
void CreateTypeStyles();
void DeleteTypeStyles();

// The 16 x 16 images of a set's types of one kind, by rgn_type_t::image_index. The list is shared: a list view that
// shows it needs LVS_SHAREIMAGELISTS. Main thread only.
HIMAGELIST TypeImageList(const type_set_t& set, rgn_kind_t kind);
// Paints the image of one type at the end of the caller's own list, and returns its index there.
int AddTypeImage(HIMAGELIST images, const rgn_type_t& type);

// Each takes a pattern_id_t. The caller owns the brush.
brush_t LoadPatternBrush(int pattern);
// The pattern's white pixels take the colour; black ones stay black.
brush_t CreateTintedPatternBrush(int pattern, color_t tint);
