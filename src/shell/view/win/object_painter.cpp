#include "shell/view/win/object_painter.h"

#include "core/drawing_defaults.h"
#include "core/types/type_set.h"
#include "core/types/win/type_drawing.h"
#include "formats/gpsdata/gps_items.h"
#include "resources/symbol_ids.h"
#include "shell/shared_gdi.h"
#include "shell/view/direction_arrows.h"
#include "shell/view/edited_object.h"
#include "shell/view/view_flags.h"
#include "shell/view/win/hairline.h"
#include "shell/view/win/markers.h"

namespace {

constexpr float kMinElementPx = 2;
constexpr int kNodeRadius = 3;
constexpr int kExternalNodeRadius = 4;

POINT ToPoint(pixel_t pixel) {
    return {pixel.x, pixel.y};
}

line_pens_t TypePens(const rgn_type_t& type, const type_drawing_t& drawing) {
    const bool hairline = type.pen.stroke == stroke_t::kSolid && type.pen.width <= 1 && !drawing.pen2;
    return {drawing.pen, drawing.pen2, hairline ? std::optional(type.pen.color) : std::nullopt};
}

rect_t BoxOf(point_t a, point_t b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

object_painter_t::object_painter_t(const map_t& map, render_target_t target, const rect_t& visible, const RECT& picture,
                                   HBRUSH background)
    : map_(map),
      dc_(target.dc),
      canvas_(target.canvas),
      visible_(visible),
      reach_(visible.Inflated(kObjectReachPx / g_PixelsPerDegree.x, kObjectReachPx / g_PixelsPerDegree.y)),
      picture_(picture),
      background_(background),
      hatched_(GetTransparentPolygonFill()),
      track_color_(GetTrackColor()),
      route_color_(GetRouteColor()),
      track_width_(GetTrackWidth()),
      route_width_(GetRouteWidth()) {
    pixels_.reserve(map.max_points);
    g_PartedNodes.clear();
}

object_painter_t::~object_painter_t() {
    SelectPen(g_BlackPen);
    for (rg_node_t* node : marked_nodes_)
        node->drawn_at = nullptr;
}

const type_drawing_t* object_painter_t::DrawingOf(const rgn_t& object) {
    const rgn_type_t* type = object.GetType();
    return !type || (object.IsGpsItem() && !g_ShowAttachments) ? nullptr : type->drawing;
}

const symbol_t* object_painter_t::SymbolOf(const rgn_t& point, const type_drawing_t& drawing) {
    return point.IsGpsItem() ? &GetSymbol(kSymbolWaypoint) : drawing.symbol;
}

bool object_painter_t::ShowsElement(const rgn_t& object, const rgn_element_t& element) const {
    if (element.deleted || element.points.empty() || !levels_.Shows(object, element.level))
        return false;
    const bool narrow = element.bbox.Width() * g_PixelsPerDegree.x < kMinElementPx;
    const bool flat = element.bbox.Height() * g_PixelsPerDegree.y < kMinElementPx;
    return object.kind == kPolygon ? !narrow && !flat : !narrow || !flat;
}

bool object_painter_t::Shows(const rgn_t& object) const {
    const type_drawing_t* drawing = DrawingOf(object);
    if (!drawing)
        return false;
    if (object.kind == kPoint) {
        return SymbolOf(object, *drawing) && std::ranges::any_of(object.origins, [&](const rgn_origin_t& origin) {
                   return !origin.deleted && levels_.Shows(object, origin.level);
               });
    }
    return std::ranges::any_of(object.elements,
                               [&](const rgn_element_t& element) { return ShowsElement(object, element); });
}

bool object_painter_t::DrawObject(const rgn_t& object) {
    const type_drawing_t* drawing = DrawingOf(object);
    if (!drawing)
        return false;
    if (object.kind == kPoint)
        return DrawOrigins(object, *drawing);
    bool drawn = false;
    for (const rgn_element_t& element : object.elements) {
        if (g_CancelFlag)
            return false;
        drawn |= DrawElement(object, element, *drawing);
    }
    return drawn;
}

bool object_painter_t::DrawOrigins(const rgn_t& object, const type_drawing_t& drawing) {
    const symbol_t* symbol = SymbolOf(object, drawing);
    bool drawn = false;
    for (const rgn_origin_t& origin : object.origins) {
        if (symbol && !origin.deleted && levels_.Shows(object, origin.level)) {
            const auto [x, y] = MapToView(origin.point);
            if (const canvas_t* canvas = CanvasForWriting(); !canvas || !symbol->Stamp(*canvas, x, y)) {
                symbol->Draw(dc_, x, y);
                gdi_flushed_ = false;
            }
            drawn = true;
        }
    }
    return drawn;
}

bool object_painter_t::DrawElement(const rgn_t& object, const rgn_element_t& element, const type_drawing_t& drawing) {
    if (!ShowsElement(object, element))
        return false;
    if (!element.bbox.Intersects(reach_))
        return true;

    if (object.kind == kPolygon)
        DrawRing(element, drawing);
    else if (object.IsGpsItem())
        DrawGpsLine(object, element.points);
    else
        DrawPolyline(object, element, drawing);
    return true;
}

void object_painter_t::DrawRing(const rgn_element_t& ring, const type_drawing_t& drawing) {
    if (!g_TransparentPolygons)
        SelectBrush(ring.hole ? background_ : drawing.brush);
    else if (hatched_)
        SelectBrush(ring.hole ? g_WhiteCrossHatchBrush : drawing.hatch_brush);
    else
        SelectBrush(g_NullBrush);
    SelectPen(g_TransparentPolygons ? drawing.outline_pen : drawing.pen);
    ConvertToPixels(ring.points, figure_t::kRing);
    Polygon(dc_, pixels_.data(), static_cast<int>(pixels_.size()));
}

void object_painter_t::DrawPolyline(const rgn_t& object, const rgn_element_t& line, const type_drawing_t& drawing) {
    const line_pens_t pens = g_ShowRoadClasses ? RoadClassPens(map_, object) : TypePens(*object.GetType(), drawing);
    ConvertToPixels(line.points, figure_t::kLine);
    const canvas_t* canvas = pens.hairline ? CanvasForWriting() : nullptr;
    if (!canvas || !DrawHairline(*canvas, pixels_, *pens.hairline))
        StrokePixels(pens.first);
    if (pens.second)
        StrokePixels(pens.second);
    if (object.HasFlag(kRgnDirIndicator))
        DrawDirectionArrows(line.points);
    if (g_ShowRGNodes)
        MarkRoutingNodes(line);
}

// A log may be very long, so only its runs of visible segments are converted and drawn.
void object_painter_t::DrawGpsLine(const rgn_t& object, std::span<const point_t> points) {
    color_t color = object.IsRoute() ? route_color_ : track_color_;
    int width = object.IsRoute() ? route_width_ : track_width_;
    if (const auto* track = GpsInfo<track_info_t>(object)) {
        color = track->color.value_or(color);
        width = track->line_width.value_or(width);
    } else if (const auto* route = GpsInfo<route_info_t>(object)) {
        color = route->color.value_or(color);
    }
    pen_t& pen = gps_pens_[{color, width}];
    if (!pen)
        pen = pen_t(CreatePen(PS_SOLID, width, color));

    const auto is_visible = [&](size_t segment) {
        return segment + 1 < points.size() && BoxOf(points[segment], points[segment + 1]).Intersects(visible_);
    };
    for (size_t first = 0; first < points.size() && !g_CancelFlag; ++first) {
        size_t last = first;
        while (is_visible(last))
            ++last;
        if (last == first)
            continue;
        // The run goes on to the end of the first segment outside, so that its last join is whole.
        ConvertToPixels(points.subspan(first, std::min(last + 2, points.size()) - first), figure_t::kLine);
        StrokePixels(pen);
        first = last;
    }
}

void object_painter_t::DrawDirectionArrows(std::span<const point_t> points) {
    for (const auto& [tip, left, right] : PlaceDirectionArrows(points)) {
        const POINT corners[] = {ToPoint(tip), ToPoint(left), ToPoint(right)};
        if (!PtInRect(&picture_, corners[0]))
            continue;
        SelectPen(g_BlackPen);
        SelectBrush(g_DarkGreyBrush);
        Polygon(dc_, corners, std::size(corners));
    }
}

void object_painter_t::MarkRoutingNodes(const rgn_element_t& line) {
    const size_t count = std::min(line.node_refs.size(), line.points.size());
    for (size_t i = 0; i < count; ++i) {
        rg_node_t* node = line.node_refs[i];
        const point_t& point = line.points[i];
        if (!node || (node->drawn_at && *node->drawn_at == point))
            continue;
        const POINT pixel = ToPoint(MapToView(point));
        if (!PtInRect(&picture_, pixel))
            continue;
        SelectBrush(RoutingNodeBrush(node->ref_count, node->drawn_at != nullptr));
        SelectPen(node->restricted ? g_RedPen : g_BlackPen);
        DrawSquareMarker(dc_, pixel.x, pixel.y, node->external ? kExternalNodeRadius : kNodeRadius);
        if (node->drawn_at) {
            g_PartedNodes.emplace(node, *node->drawn_at);
        } else {
            marked_nodes_.push_back(node);
            node->drawn_at = &point;
        }
    }
}

void object_painter_t::ConvertToPixels(std::span<const point_t> points, figure_t figure) {
    pixels_.clear();
    for (const point_t point : points) {
        const POINT pixel = ToPoint(MapToView(point));
        if (pixels_.empty() || pixel.x != pixels_.back().x || pixel.y != pixels_.back().y)
            pixels_.push_back(pixel);
    }
    CutFarParts(pixels_, figure, picture_);
}

const canvas_t* object_painter_t::CanvasForWriting() {
    if (canvas_ && !std::exchange(gdi_flushed_, true))
        GdiFlush();
    return canvas_;
}

void object_painter_t::StrokePixels(HPEN pen) {
    SelectPen(pen);
    Polyline(dc_, pixels_.data(), static_cast<int>(pixels_.size()));
}

// Every figure that GDI draws begins here.
void object_painter_t::SelectPen(HPEN pen) {
    gdi_flushed_ = false;
    if (std::exchange(pen_, pen) != pen)
        SelectObject(dc_, pen);
}

void object_painter_t::SelectBrush(HBRUSH brush) {
    if (std::exchange(brush_, brush) != brush)
        SelectObject(dc_, brush);
}
