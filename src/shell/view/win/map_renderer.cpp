#include "shell/view/win/map_renderer.h"

#include "core/drawing_defaults.h"
#include "core/types/win/label_drawing.h"
#include "raster/attachment/win/image_drawing.h"
#include "shell/shared_gdi.h"
#include "shell/view/label_thinning.h"
#include "shell/view/view_flags.h"
#include "shell/view/win/object_painter.h"

namespace {

// Each report repaints the status bar, which costs as much as drawing a few thousand objects.
constexpr size_t kObjectsPerReport = 4096;
constexpr size_t kLabelsPerReport = 128;

using labelled_t = std::vector<const rgn_t*>;

RECT PixelsOf(const rect_t& rect) {
    return {MapToViewX(rect.x0), MapToViewY(rect.y1), MapToViewX(rect.x1) + 1, MapToViewY(rect.y0) + 1};
}

void PrepareDc(HDC dc, COLORREF background) {
    SetROP2(dc, R2_COPYPEN);
    SetBkMode(dc, TRANSPARENT);
    SetBkColor(dc, background);
    SelectObject(dc, g_SmallFont);
    // Hatches and patterns stay fixed to the map while it scrolls.
    SetBrushOrgEx(dc, -g_ViewOriginPx.x, g_ViewOriginPx.y, nullptr);
}

void DrawAttachments(const map_t& map, HDC dc, const rect_t& visible) {
    for (const image_t* image : ShownImages(map.images))
        DrawImage(*image, dc, visible);
}

void DrawObjects(const rgn_list_t& list, const rect_t& visible, object_painter_t& painter, labelled_t& labelled,
                 progress_range_t progress) {
    size_t drawn = 0;
    size_t visited = 0;
    for (const rgn_t& object : list) {
        if (g_CancelFlag)
            return;
        ++visited;
        if (!object.bbox.Intersects(visible) || object.IsDeleted() || !painter.DrawObject(object))
            continue;
        if (g_ShowLabels && HasRoomForLabel(object))
            labelled.push_back(&object);
        if (++drawn % kObjectsPerReport == 0)
            progress.Report(visited, list.size());
    }
}

void DrawLabels(HDC dc, const labelled_t& labelled, progress_range_t progress) {
    for (size_t i = 0; i < labelled.size(); ++i) {
        DrawRgnLabel(dc, *labelled[i]);
        if ((i + 1) % kLabelsPerReport == 0)
            progress.Report(i, labelled.size());
    }
}

}  // namespace

void RenderMap(map_t& map, HDC dc, const rect_t& visible, progress_range_t progress) {
    const RECT picture = PixelsOf(visible);
    const COLORREF background_color = GetBackgroundColor();
    const brush_t background(CreateSolidBrush(background_color));
    const saved_dc_t saved(dc);
    FillRect(dc, &picture, background);
    if (g_ShowAttachments)
        DrawAttachments(map, dc, visible);

    SetProgress(progress.from);
    if (g_ShowRGNodes)
        map.RefreshRGNodes(false);
    PrepareDc(dc, background_color);

    // The three passes take the last three quarters of their range; the labels, when shown, the second half of all.
    const progress_range_t objects_progress = g_ShowLabels ? progress.Step(0, 2) : progress;
    labelled_t labelled;
    {
        object_painter_t painter(map, dc, visible, picture, background);
        int pass = 0;
        for (const rgn_kind_t kind : {kPolygon, kPolyline, kPoint})
            DrawObjects(map.objects[kind], visible, painter, labelled, objects_progress.Step(++pass, kKindCount + 1));
    }
    if (g_CancelFlag)
        return;

    ThinLabels(labelled, {picture.right - picture.left, picture.bottom - picture.top});
    DrawLabels(dc, labelled, progress.Step(1, 2));
    SetProgress(progress.to);
}
