#include "shell/tools/select_tool.h"

#include "editing/selection_actions.h"
#include "raster/attachment/win/image_drawing.h"
#include "resources/command_ids.h"
#include "resources/picture_ids.h"
#include "shell/app.h"
#include "shell/commands/command_table.h"
#include "shell/shared_gdi.h"
#include "shell/tools/select_commands.h"
#include "shell/view/hit_test.h"
#include "shell/view/selection.h"
#include "shell/view/selection_drag.h"
#include "shell/view/view_flags.h"
#include "shell/view/win/selection_highlight.h"

namespace {

// The piece of a dragged image that is shown around the mouse.
constexpr int kPreviewRadiusPx = 200;
constexpr int kPreviewSizePx = 2 * kPreviewRadiusPx;
constexpr BYTE kPreviewOpacity = 96;

selection_t HitsAt(POINT pixel, unsigned keys) {
    const hit_mode_t mode = keys & MK_CONTROL ? hit_mode_t::kElementsOfGroups : hit_mode_t::kObjectsAndPieces;
    return HitTestViewAll(pixel.x, pixel.y, nullptr, mode, kHitTolerancePx);
}

rect_t MapRectBetween(POINT a, POINT b) {
    return BoundsOf(std::array{ViewToMap(a.x, a.y), ViewToMap(b.x, b.y)});
}

pixel_t MouseOffset() {
    return {g_Capture.current.x - g_Capture.start.x, g_Capture.current.y - g_Capture.start.y};
}

// A short, quick drag is a click of an unsteady hand.
bool IsSlip(pixel_t offset) {
    return std::abs(offset.x) <= 2 * GetSystemMetrics(SM_CXDOUBLECLK) &&
           std::abs(offset.y) <= 2 * GetSystemMetrics(SM_CYDOUBLECLK) &&
           GetTickCount() - g_Capture.start_tick <= GetDoubleClickTime();
}

void DropSelection() {
    SetSelectionDragOffset({});
    const point_t offset = DragOffsetInDegrees(MouseOffset());
    if (IsSlip(MouseOffset()) || offset == point_t() || g_Selection.empty())
        return InvalidateMapView();
    MoveSelection(offset);
    RedrawMap();
}

void DrawRubberBand(HDC dc) {
    const POINT from = g_Capture.start;
    const POINT to = g_Capture.current;
    const POINT corners[] = {from, {from.x, to.y}, to, {to.x, from.y}, from};
    const selected_object_t pen(dc, g_GreyPen);
    SetROP2(dc, R2_COPYPEN);
    Polyline(dc, corners, std::size(corners));
}

bool HoldsImage(const selection_item_t& item) {
    return item.image && !item.image->removed;
}

}  // namespace

void CSelectTool::Activate() {
    SetToolCursor(g_ArrowCursor);
    state_ = state_t::kIdle;
}

void CSelectTool::OnCaptureLost() {
    Activate();
    SetSelectionDragOffset({});
    InvalidateMapView();
}

void CSelectTool::OnLButtonDown(int x, int y, unsigned keys) {
    state_ = state_t::kPressed;
    press_keys_ = keys;
    BeginMouseCapture(x, y);
}

void CSelectTool::OnMouseMove(int, int, unsigned keys) {
    if (!g_Capture.capturing)
        return;
    if (state_ == state_t::kPressed)
        BeginBandOrDrag(keys & MK_SHIFT);
    if (state_ == state_t::kDragging)
        SetSelectionDragOffset(DragOffsetInPixels(MouseOffset()));
    InvalidateMapView();
}

void CSelectTool::BeginBandOrDrag(bool add) {
    const selection_t hits = HitsAt(g_Capture.start, press_keys_);
    SelectForDrag(hits, add);
    UpdateCommandUI();
    state_ = hits.empty() ? state_t::kRubberBand : state_t::kDragging;
    if (state_ == state_t::kDragging)
        SetToolCursor(kCursorGrab);
}

void CSelectTool::OnLButtonUp(int, int, unsigned keys) {
    SetToolCursor(g_ArrowCursor);
    if (!g_Capture.capturing)
        return;
    EndMouseCapture();
    const state_t state = std::exchange(state_, state_t::kIdle);
    if (state == state_t::kDragging)
        return DropSelection();
    if (state == state_t::kPressed)
        SelectByClick(HitsAt(g_Capture.start, press_keys_), keys & MK_SHIFT);
    else if (MouseOffset() != pixel_t())
        SelectInRect(MapRectBetween(g_Capture.start, g_Capture.current), keys & MK_SHIFT, keys & MK_CONTROL);
    ShowSelectionChange();
}

void CSelectTool::OnLButtonDblClk(int x, int y, unsigned keys) {
    SelectAtPoint(x, y, keys & MK_SHIFT, keys & MK_CONTROL, true);
    if (g_Selection.size() != 1)
        return;
    const selection_item_t& item = g_Selection.front();
    RunCommand(item.object ? IDM_OBJECT_PROPERTIES : item.image ? IDM_IMAGE_PROPERTIES : IDM_HEIGHT_MAP_PROPERTIES);
}

void CSelectTool::OnRButtonUp(int x, int y, unsigned keys) {
    SelectForMenu(HitsAt({x, y}, keys), keys & MK_SHIFT);
    ShowSelectionChange();
    OnContextMenu(x, y);
}

void CSelectTool::OnContextMenu(int, int) {
    if (!g_Busy)
        ShowSelectionMenu();
}

bool CSelectTool::OnCommand(int command) {
    return RunSelectionCommand(command);
}

void CSelectTool::OnPaint(HDC dc, const RECT&) {
    if (state_ == state_t::kRubberBand)
        DrawRubberBand(dc);
    else if (state_ == state_t::kDragging)
        DrawImagePreview(dc);
}

void CSelectTool::DrawImagePreview(HDC dc) {
    const std::lock_guard lock(g_MapLock);
    if (!g_ShowAttachments || !g_AlphaBlendProc || std::ranges::none_of(g_Selection, HoldsImage))
        return;
    if (!preview_)
        preview_.emplace(kPreviewSizePx, kPreviewSizePx);
    preview_->Fill(g_WhiteBrush);
    const POINT corner = {g_Capture.start.x - kPreviewRadiusPx, g_Capture.start.y - kPreviewRadiusPx};
    const rect_t area = MapRectBetween(corner, {corner.x + kPreviewSizePx, corner.y + kPreviewSizePx});
    for (const selection_item_t& item : g_Selection) {
        if (HoldsImage(item))
            DrawImage(*item.image, *preview_, area, -corner.x, -corner.y);
    }
    const pixel_t offset = DragOffsetInPixels(MouseOffset());
    g_AlphaBlendProc(dc, corner.x + offset.x, corner.y + offset.y, kPreviewSizePx, kPreviewSizePx, *preview_, 0, 0,
                     kPreviewSizePx, kPreviewSizePx, {.BlendOp = AC_SRC_OVER, .SourceConstantAlpha = kPreviewOpacity});
}
