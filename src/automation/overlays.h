// The marks that a client draws over the map: cursors and paths. They are no part of the document. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "automation/com_object.h"
#include "core/coordinates.h"
#include "platform/win/ole_picture.h"

inline point_t ToPoint(double latitude, double longitude) {
    return {static_cast<float>(longitude), static_cast<float>(latitude)};
}

// A value that the client keeps with an overlay.
struct overlay_tag_t : VARIANT {
    overlay_tag_t() { VariantInit(this); }
    overlay_tag_t(const overlay_tag_t&) = delete;
    ~overlay_tag_t() { VariantClear(this); }
};

struct overlay_cursor_t {
    point_t position;
    float heading = 0;  // Degrees, clockwise from north.
    bool has_heading = false;
    bool hidden = false;
    COLORREF color = RGB(0, 0, 0);
    COLORREF arrow_color = RGB(255, 255, 255);
    int radius = 7;

    std::string label;
    COLORREF label_color = RGB(0, 0, 0);
    POINT label_offset{3, 3};
    int label_alignment = 0;

    com_ptr_t<IPicture> image;  // Drawn instead of the circle.
    POINT hot_spot{};
    overlay_tag_t tag;
};

struct overlay_path_t {
    COLORREF color = RGB(0, 0, 0);
    COLORREF highlighted_color = RGB(0, 0, 0);
    int width = 1;
    std::vector<point_t> points;
    // Indexes of points, as the client gave them.
    int highlighted_from = 0;
    int highlighted_to = 0;
    overlay_tag_t tag;
    bool hidden = false;
};

// In the order of drawing. The lists are the only owners: a client's object holds a weak pointer, and so can tell
// that its overlay is gone.
template <typename Overlay>
using overlay_list_t = std::vector<std::shared_ptr<Overlay>>;
// Aligned by hand: for 32-bit Windows GCC aligns such a variable further in some files than in others, and every file
// holds a copy of an inline variable, which then differ.
alignas(16) inline overlay_list_t<overlay_cursor_t> g_OverlayCursors;
alignas(16) inline overlay_list_t<overlay_path_t> g_OverlayPaths;

void SetOverlayLabelFont(const std::string& face, int height, bool bold, bool italic);
void DeleteOverlayLabelFont();

void DrawOverlayPaths(HDC dc);
void DrawOverlayCursors(HDC dc, const rect_t& visible);

// The oldest visible cursor near the pixel, or null.
std::shared_ptr<overlay_cursor_t> FindOverlayCursorAt(int x, int y);
