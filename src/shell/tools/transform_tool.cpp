#include "shell/tools/transform_tool.h"

#include "platform/win/handle.h"
#include "resources/picture_ids.h"
#include "shell/app.h"
#include "shell/shared_gdi.h"
#include "shell/view/view_transform.h"
#include "shell/view/win/back_buffer.h"
#include "shell/view/win/map_view.h"
#include "shell/view/win/markers.h"

namespace {

constexpr int kPairCursors[kMaxControlPairs] = {kCursorPair1, kCursorPair2, kCursorPair3,
                                                kCursorPair4, kCursorPair5, kCursorPair6};

constexpr COLORREF kCurrentPairColor = RGB(128, 0, 0);
constexpr COLORREF kOtherPairColor = RGB(255, 0, 0);

constexpr int kMagnifierRadius = 150;
constexpr BYTE kMagnifierOpacity = 96;
constexpr int kWingLength = 8;
constexpr double kWingAngle = 0.3;
// From the middle of the arrow to its number, and from there down to the baseline.
constexpr int kNumberDistance = 8;
constexpr int kNumberDrop = 3;
constexpr pixel_t kNumberOverCross = {1, -5};

// Shows the surroundings of the source at the target, so that they can be matched with what lies there.
void DrawMagnifier(HDC dc, pixel_t source, pixel_t target) {
    if (source == target || !g_AlphaBlendProc || !g_BackBuffer)
        return;
    const RECT picture = {0, 0, g_BackBuffer->Width(), g_BackBuffer->Height()};
    RECT square = {source.x - kMagnifierRadius, source.y - kMagnifierRadius, source.x + kMagnifierRadius,
                   source.y + kMagnifierRadius};
    if (!IntersectRect(&square, &square, &picture))
        return;
    const int width = square.right - square.left;
    const int height = square.bottom - square.top;
    g_AlphaBlendProc(dc, square.left - source.x + target.x, square.top - source.y + target.y, width, height,
                     *g_BackBuffer, square.left, square.top, width, height, {AC_SRC_OVER, 0, kMagnifierOpacity, 0});
}

// Returns the place of the pair's number.
pixel_t DrawArrow(HDC dc, pixel_t source, pixel_t target) {
    if (source == target) {
        DrawSmallCross(dc, source.x, source.y);
        return {source.x + kNumberOverCross.x, source.y + kNumberOverCross.y};
    }
    const double angle = std::atan2(target.y - source.y, target.x - source.x);
    DrawLine(dc, source, target);
    for (const double wing : {angle - kWingAngle, angle + kWingAngle}) {
        DrawLine(dc, target.x, target.y, target.x - RoundToInt(kWingLength * std::cos(wing)),
                 target.y - RoundToInt(kWingLength * std::sin(wing)));
    }
    return {(source.x + target.x) / 2 + RoundToInt(-kNumberDistance * std::sin(angle)),
            (source.y + target.y) / 2 + kNumberDrop - RoundToInt(-kNumberDistance * std::cos(angle))};
}

void DrawPair(HDC dc, int index, COLORREF color) {
    const pen_t pen(CreatePen(PS_SOLID, 1, color));
    const selected_object_t selected(dc, pen);
    const control_pair_t& pair = g_ControlPairs[index];
    const pixel_t number_at = DrawArrow(dc, MapToView(pair.source), MapToView(pair.target));
    const auto digit = static_cast<char>('1' + index);
    SetTextColor(dc, color);
    TextOutA(dc, number_at.x, number_at.y, &digit, 1);
}

}  // namespace

void CTransformTool::SetTransformMode(transform_mode_t mode) {
    if (mode == mode_)
        return;
    dialogs_[mode_]->Hide();
    mode_ = mode;
    if (current_ >= ControlPairCount(mode))
        current_ = 0;
    if (active_) {
        Activate();
        InvalidateMapView();
    }
}

bool CTransformTool::Init() {
    for (const transform_mode_t mode : {tmShift, tmAffine, tmQuadratic}) {
        if (!dialogs_[mode].emplace(mode, [this](int pair) { ChoosePair(pair); }).CreateModeless(g_MapView))
            return false;
    }
    return true;
}

void CTransformTool::OnMapClose() {
    current_ = 0;
    for (control_pair_t& pair : g_ControlPairs)
        pair.set = false;
    if (active_) {
        SetPairCursor();
        UpdateTransformDialog();
    }
}

void CTransformTool::Activate() {
    active_ = true;
    UpdateTransformDialog();
    dialogs_[mode_]->Show();
    SetPairCursor();
}

void CTransformTool::Deactivate() {
    active_ = false;
    dialogs_[mode_]->Hide();
}

void CTransformTool::OnCaptureLost() {
    SetPairCursor();
}

void CTransformTool::OnLButtonDown(int x, int y, unsigned) {
    SetToolCursor(kCursorDragPair);
    CurrentPair() = {true, ViewToMap(x, y), ViewToMap(x, y)};
    UpdateTransformDialog();
    InvalidateMapView();
    BeginMouseCapture(x, y);
}

void CTransformTool::OnLButtonUp(int x, int y, unsigned) {
    SetPairCursor();
    if (!g_Capture.capturing)
        return;
    EndMouseCapture();
    CurrentPair().target = ViewToMap(x, y);
    InvalidateMapView();
}

void CTransformTool::OnMouseMove(int x, int y, unsigned) {
    if (!g_Capture.capturing)
        return;
    SetToolCursor(kCursorDragPair);
    control_pair_t& pair = CurrentPair();
    if (!pair.set)
        return;
    const point_t before = std::exchange(pair.target, ViewToMap(x, y));
    InvalidateMapView(RectAround({MapToView(pair.source), MapToView(before), {x, y}}, kMagnifierRadius));
}

void CTransformTool::OnActionCancel() {
    CurrentPair().set = false;
    UpdateTransformDialog();
    InvalidateMapView();
}

void CTransformTool::OnPaint(HDC dc, const RECT&) {
    // Undo changes the pairs too, and always ends in a paint.
    dialogs_[mode_]->UpdateButtons();
    if (CurrentPair().set)
        DrawMagnifier(dc, MapToView(CurrentPair().source), MapToView(CurrentPair().target));
    const saved_dc_t saved(dc);
    SelectObject(dc, g_SmallFont);
    SetROP2(dc, R2_COPYPEN);
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_CENTER | TA_BASELINE);
    for (int pair = 0; pair < ControlPairCount(mode_); ++pair) {
        if (g_ControlPairs[pair].set)
            DrawPair(dc, pair, pair == current_ ? kCurrentPairColor : kOtherPairColor);
    }
}

void CTransformTool::ChoosePair(int pair) {
    current_ = pair;
    SetPairCursor();
    InvalidateMapView();
}

void CTransformTool::SetPairCursor() const {
    SetToolCursor(kPairCursors[current_]);
}

void CTransformTool::UpdateTransformDialog() const {
    dialogs_[mode_]->ShowCurrentPair(current_);
    dialogs_[mode_]->UpdateButtons();
}
