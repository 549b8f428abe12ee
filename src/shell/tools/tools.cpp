#include "shell/tools/tools.h"

#include "platform/settings.h"
#include "shell/app.h"
#include "shell/tools/create_tool.h"
#include "shell/tools/drag_tool.h"
#include "shell/tools/nodes_tool.h"
#include "shell/tools/select_tool.h"
#include "shell/tools/transform_tool.h"
#include "shell/tools/trim_tool.h"
#include "shell/tools/zoom_tool.h"
#include "shell/view/view_transform.h"

namespace {

// Leaves the mouse to an automation client.
class CDummyTool final : public CTool {
public:
    CDummyTool() : CTool(DummyTool) {}

    void Activate() override { SetToolCursor(g_ArrowCursor); }
};

CDragTool g_DragTool;
CZoomTool g_ZoomTool;
CSelectTool g_SelectTool;
CNodesTool g_NodesTool;
CTrimTool g_TrimTool;
CDummyTool g_DummyTool;

// By falling id, which is the order of their initialisation.
CTool* const g_ToolList[] = {
    &g_DummyTool, &g_TransformTool, &g_TrimTool, &g_CreateTool, &g_NodesTool, &g_SelectTool, &g_ZoomTool, &g_DragTool,
};

constexpr char kToolSetting[] = "Tool";
// For this long after a press, a hand that trembles does not start a drag.
constexpr DWORD kSteadyPressMs = 1000;

struct press_t {
    POINT at;
    DWORD tick;
};

CTool* g_CurrentTool = nullptr;
// The press of the left button, until the mouse has really moved.
std::optional<press_t> g_PendingPress;

CTool& FindTool(int id) {
    const auto found = std::ranges::find(g_ToolList, id, [](const CTool* tool) -> int { return tool->id; });
    return found != std::end(g_ToolList) ? **found : g_DragTool;
}

bool IsToolReachable() {
    return g_CurrentTool && !IsMapExtentEmpty();
}

bool IsTremor(const press_t& press, int x, int y) {
    return std::abs(x - press.at.x) <= g_DragThreshold.cx && std::abs(y - press.at.y) <= g_DragThreshold.cy &&
           GetTickCount() - press.tick <= kSteadyPressMs;
}

}  // namespace

bool InitTools() {
    g_DragThreshold = {GetSystemMetrics(SM_CXDRAG), GetSystemMetrics(SM_CYDRAG)};
    if (!std::ranges::all_of(g_ToolList, &CTool::Init))
        return false;
    SetCurrentTool(ReadSettingInt(kToolSetting, DragTool));
    return true;
}

void DoneTools() {
    std::ranges::for_each(g_ToolList, &CTool::Done);
}

void ResetToolsOnMapClose() {
    AbortMouseCapture();
    std::ranges::for_each(g_ToolList, &CTool::OnMapClose);
}

void SetCurrentTool(int id) {
    CTool& tool = FindTool(id);
    if (&tool == g_CurrentTool)
        return UpdateCommandUI();
    AbortMouseCapture();
    if (g_CurrentTool)
        g_CurrentTool->Deactivate();
    g_CurrentTool = &tool;
    WriteSettingInt(kToolSetting, id);
    UpdateCommandUI();
    tool.Activate();
    InvalidateMapView();
}

Tool GetCurrentToolId() {
    return g_CurrentTool ? g_CurrentTool->id : DragTool;
}

tool_shortcuts_t GetToolShortcutMode() {
    return g_CurrentTool ? g_CurrentTool->GetShortcutMode() : tool_shortcuts_t::kCommon;
}

void AbortMouseCapture() {
    if (!g_Capture.capturing)
        return;
    EndMouseCapture();
    g_PendingPress.reset();
    g_CurrentTool->OnCaptureLost();
}

void ToolOnLButtonDown(int x, int y, unsigned keys) {
    if (!IsToolReachable())
        return;
    g_PendingPress = press_t{{x, y}, GetTickCount()};
    g_CurrentTool->OnLButtonDown(x, y, keys);
}

void ToolOnLButtonUp(int x, int y, unsigned keys) {
    g_PendingPress.reset();
    if (IsToolReachable())
        g_CurrentTool->OnLButtonUp(x, y, keys);
}

void ToolOnMouseMove(int x, int y, unsigned keys) {
    if (!IsToolReachable() || (g_PendingPress && IsTremor(*g_PendingPress, x, y)))
        return;
    g_PendingPress.reset();
    if (g_Capture.capturing)
        g_Capture.current = {x, y};
    g_CurrentTool->OnMouseMove(x, y, keys);
}

void ToolOnLButtonDblClk(int x, int y, unsigned keys) {
    if (IsToolReachable())
        g_CurrentTool->OnLButtonDblClk(x, y, keys);
}

void ToolOnRButtonDown(int x, int y, unsigned keys) {
    if (IsToolReachable())
        g_CurrentTool->OnRButtonDown(x, y, keys);
}

void ToolOnRButtonUp(int x, int y, unsigned keys) {
    if (IsToolReachable())
        g_CurrentTool->OnRButtonUp(x, y, keys);
}

void ToolOnPaint(HDC dc, const RECT& update) {
    if (IsToolReachable())
        g_CurrentTool->OnPaint(dc, update);
}

bool ToolOnCommand(int command) {
    return IsToolReachable() && g_CurrentTool->OnCommand(command);
}

void ToolOnContextMenu(int x, int y) {
    if (IsToolReachable())
        g_CurrentTool->OnContextMenu(x, y);
}

void ToolOnActionCancel() {
    if (IsToolReachable())
        g_CurrentTool->OnActionCancel();
}

void ToolOnActionBack() {
    if (IsToolReachable())
        g_CurrentTool->OnActionBack();
}

void ToolOnActionEnter() {
    if (IsToolReachable())
        g_CurrentTool->OnActionEnter();
}
