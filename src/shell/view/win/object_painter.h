// Draws the objects of one rendering, without their labels. It reads the options and the level once, and selects a pen
// or brush only when it changes: nobody else may select into the device context while it lives.
#pragma once

#include <span>
#include <vector>

#include "core/color.h"
#include "core/map.h"
#include "platform/win/handle.h"
#include "shell/view/detail_levels.h"
#include "shell/view/win/far_parts.h"
#include "shell/view/win/map_renderer.h"
#include "shell/view/win/road_pens.h"

struct type_drawing_t;
class symbol_t;

// Beyond so many pixels from a picture not even the widest pen or a symbol touches it.
constexpr float kObjectReachPx = 64;

class object_painter_t {
public:
    // `picture` is `visible` in pixels; holes are filled with `background`.
    object_painter_t(const map_t& map, render_target_t target, const rect_t& visible, const RECT& picture,
                     HBRUSH background);
    object_painter_t(const object_painter_t&) = delete;
    ~object_painter_t();

    // False when the object has nothing to show at this level and scale.
    bool DrawObject(const rgn_t& object);
    // What DrawObject would answer, without drawing.
    bool Shows(const rgn_t& object) const;

private:
    // Null when the object is not drawn at all.
    static const type_drawing_t* DrawingOf(const rgn_t& object);
    static const symbol_t* SymbolOf(const rgn_t& point, const type_drawing_t& drawing);
    bool ShowsElement(const rgn_t& object, const rgn_element_t& element) const;
    bool DrawOrigins(const rgn_t& object, const type_drawing_t& drawing);
    bool DrawElement(const rgn_t& object, const rgn_element_t& element, const type_drawing_t& drawing);
    void DrawRing(const rgn_element_t& ring, const type_drawing_t& drawing);
    void DrawPolyline(const rgn_t& object, const rgn_element_t& line, const type_drawing_t& drawing);
    void DrawGpsLine(const rgn_t& object, std::span<const point_t> points);
    void DrawDirectionArrows(std::span<const point_t> points);
    void MarkRoutingNodes(const rgn_element_t& line);

    // Fills `pixels_`, leaving out each point that falls on the pixel of the one before it.
    void ConvertToPixels(std::span<const point_t> points, figure_t figure);
    // Null when the target is no canvas.
    const canvas_t* CanvasForWriting();
    void StrokePixels(HPEN pen);
    void SelectPen(HPEN pen);
    void SelectBrush(HBRUSH brush);

    const map_t& map_;
    const HDC dc_;
    const canvas_t* const canvas_;
    const rect_t visible_;
    const rect_t reach_;  // Beyond it not even the widest pen or a symbol touches the picture.
    const RECT picture_;
    const HBRUSH background_;
    const bool hatched_;
    const shown_levels_t levels_;
    const color_t track_color_;
    const color_t route_color_;
    const int track_width_;
    const int route_width_;

    bool gdi_flushed_ = false;
    HPEN pen_ = nullptr;
    HBRUSH brush_ = nullptr;
    std::vector<POINT> pixels_;
    std::vector<rg_node_t*> marked_nodes_;
    std::map<std::pair<color_t, int>, pen_t> gps_pens_;  // By colour and width.
};
