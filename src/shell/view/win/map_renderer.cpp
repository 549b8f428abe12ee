#include "shell/view/win/map_renderer.h"

#include "core/drawing_defaults.h"
#include "core/types/type_set.h"
#include "core/types/win/label_drawing.h"
#include "raster/attachment/win/image_drawing.h"
#include "shell/shared_gdi.h"
#include "shell/view/label_thinning.h"
#include "shell/view/view_flags.h"
#include "shell/view/visible_objects.h"
#include "shell/view/win/object_painter.h"

namespace {

constexpr size_t kObjectsPerReport = 64;
constexpr size_t kPrefetchDistance = 8;

RECT PixelsOf(const rect_t& rect) {
    return {MapToViewX(rect.x0), MapToViewY(rect.y1), MapToViewX(rect.x1) + 1, MapToViewY(rect.y0) + 1};
}

void PrepareDc(HDC dc, COLORREF background) {
    SetROP2(dc, R2_COPYPEN);
    SetBkMode(dc, TRANSPARENT);
    SetBkColor(dc, background);
    SelectObject(dc, g_SmallFont);
    // Hatches and patterns stay fixed to the map while it scrolls, and from band to band of an export.
    POINT shift{};
    GetViewportOrgEx(dc, &shift);
    SetBrushOrgEx(dc, shift.x - g_ViewOriginPx.x, shift.y + g_ViewOriginPx.y, nullptr);
}

void DrawHeightMaps(map_t& map, HDC dc, const rect_t& visible) {
    size_t index = 0;
    for (height_map_t& heights : map.height_maps) {
        const progress_range_t progress = progress_range_t().Step(index++, map.height_maps.size());
        if (heights.removed || !heights.PictureBounds().Intersects(visible))
            continue;
        if (heights.rendered_range != map.height_range) {
            SetStatusText("Rendering height maps...");
            heights.Render(map.height_range, ViewXScale(map), progress);
        }
        DrawImage(heights.rendering, dc, visible);
    }
}

void DrawAttachments(map_t& map, HDC dc, const rect_t& visible) {
    DrawHeightMaps(map, dc, visible);
    for (const image_t* image : ShownImages(map.images))
        DrawImage(*image, dc, visible);
}

void DrawObjects(const object_refs_t& objects, object_painter_t& painter, object_refs_t& labelled,
                 progress_range_t progress, const render_progress_t& report) {
    for (size_t i = 0; i < objects.size() && !g_CancelFlag; ++i) {
        const rgn_t& object = *objects[i];
        if (i + kPrefetchDistance < objects.size())
            __builtin_prefetch(&objects[i + kPrefetchDistance]->elements);
        if (!object.IsDeleted() && painter.DrawObject(object) && g_ShowLabels && HasRoomForLabel(object))
            labelled.push_back(&object);
        if (i % kObjectsPerReport == 0)
            report(progress.PercentAt(i, objects.size()));
    }
}

// Where a label may show: it is drawn at its anchor or at one of the object's points, and from there it reaches no
// farther than its length and height. An unmeasured label, or one too long to be measured, may reach anywhere.
bool LabelMayReach(const rgn_t& object, const rect_t& strip) {
    constexpr float kCellPx = 8;
    constexpr float kSparePx = 16;  // For the shift from the anchor, the distance from a line and a shield's frame.
    if (object.label_width == 0 || object.label_width == UINT8_MAX)
        return true;
    rect_t box = object.bbox;
    if (object.HasFlag(kRgnLabelPlaced))
        box.ExtendByPoint(object.label_anchor);
    else if (object.GetType()->draw_label == label_drawing_t::kAtAnchor)
        return true;
    const float reach = object.label_width * kCellPx + object.label_height + kSparePx;
    return box.Inflated(reach / g_PixelsPerDegree.x, reach / g_PixelsPerDegree.y).Intersects(strip);
}

// The labels that the picture of the whole of `visible` would have, in its order, of those that may show in the band.
object_refs_t LabelsInBand(const map_t& map, const object_painter_t& painter, const rect_t& visible,
                           const RECT& picture, const rect_t& band) {
    const auto objects = FindObjectsInRect(map, visible);
    object_refs_t labelled;
    for (const rgn_kind_t kind : {kPolygon, kPolyline, kPoint}) {
        for (const rgn_t* object : objects[kind]) {
            if (!object->IsDeleted() && HasRoomForLabel(*object) && painter.Shows(*object))
                labelled.push_back(object);
        }
    }
    ThinLabels(labelled, {picture.right - picture.left, picture.bottom - picture.top});
    std::erase_if(labelled, [&](const rgn_t* object) { return !LabelMayReach(*object, band); });
    return labelled;
}

}  // namespace

size_t RenderMap(map_t& map, render_target_t target, const rect_t& visible, const render_progress_t& report,
                 const std::optional<rect_t>& band) {
    const RECT picture = PixelsOf(visible);
    const COLORREF background_color = GetBackgroundColor();
    const brush_t background(CreateSolidBrush(background_color));
    const saved_dc_t saved(target.dc);
    FillRect(target.dc, &picture, background);
    if (g_ShowAttachments)
        DrawAttachments(map, target.dc, visible);

    if (g_ShowRGNodes)
        map.RefreshRGNodes(false);
    PrepareDc(target.dc, background_color);

    // The three passes take the last three quarters of their range; the labels, when shown, the second half of all.
    const progress_range_t whole;
    const progress_range_t passes = g_ShowLabels ? whole.Step(0, 2) : whole;
    // What lies farther from the band than a pen or a symbol reaches cannot touch it.
    const float reach = kObjectReachPx / g_PixelsPerDegree.y;
    const auto objects = FindObjectsInRect(
        map, band ? IntersectRects(visible, {visible.x0, band->y0 - reach, visible.x1, band->y1 + reach}) : visible);
    object_refs_t labelled;
    {
        object_painter_t painter(map, target, visible, picture, background);
        int pass = 0;
        for (const rgn_kind_t kind : {kPolygon, kPolyline, kPoint})
            DrawObjects(objects[kind], painter, labelled, passes.Step(++pass, kKindCount + 1), report);
        // A label may come from an object beyond the band, and the whole picture decides which labels it keeps.
        if (band && g_ShowLabels && !g_CancelFlag)
            labelled = LabelsInBand(map, painter, visible, picture, *band);
    }
    const size_t taken_up = objects[kPoint].size() + objects[kPolyline].size() + objects[kPolygon].size();
    if (g_CancelFlag)
        return taken_up;

    if (!band)
        ThinLabels(labelled, {picture.right - picture.left, picture.bottom - picture.top});
    for (size_t i = 0; i < labelled.size(); ++i) {
        DrawRgnLabel(target.dc, *labelled[i]);
        report(whole.Step(1, 2).PercentAt(i + 1, labelled.size()));
    }
    return taken_up;
}
