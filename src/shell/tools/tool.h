// The base of the mouse tools, and what a tool may use: the mouse capture and the cursor. Main thread only.
//
// Coordinates are client pixels of the map view, `keys` the MK_ flags of the mouse message. No tool is called while
// the map is empty. To add a tool, give it a row in the table of tools.cpp.
#pragma once

#include <windows.h>

// The values are stored in the settings and known to automation clients.
enum Tool : int { DragTool, ZoomTool, SelectTool, EditNodesTool, CreateTool, TrimTool, TransformTool, DummyTool };

// Which table of shortcuts the message loop uses.
enum class tool_shortcuts_t { kCommon, kAction };

class CTool {
public:
    explicit CTool(Tool tool_id) : id(tool_id) {}
    CTool(const CTool&) = delete;

    virtual bool Init() { return true; }
    virtual void Done() {}
    virtual void OnMapClose() {}
    virtual void Activate() {}
    virtual void Deactivate() {}
    // The capture ended without a release of the button: by a change of tool, the closing of the map, or another
    // window. The tool forgets the drag.
    virtual void OnCaptureLost() {}

    virtual void OnLButtonDown(int /*x*/, int /*y*/, unsigned /*keys*/) {}
    virtual void OnLButtonUp(int /*x*/, int /*y*/, unsigned /*keys*/) {}
    virtual void OnLButtonDblClk(int x, int y, unsigned keys) { OnLButtonDown(x, y, keys); }
    virtual void OnRButtonDown(int /*x*/, int /*y*/, unsigned /*keys*/) {}
    virtual void OnRButtonUp(int /*x*/, int /*y*/, unsigned /*keys*/) {}
    virtual void OnMouseMove(int /*x*/, int /*y*/, unsigned /*keys*/) {}

    virtual tool_shortcuts_t GetShortcutMode() const { return tool_shortcuts_t::kCommon; }
    virtual void OnContextMenu(int /*x*/, int /*y*/) {}
    virtual void OnActionCancel() {}
    virtual void OnActionBack() {}
    virtual void OnActionEnter() {}
    // True when the tool took the command.
    virtual bool OnCommand(int /*command*/) { return false; }
    virtual void OnPaint(HDC /*dc*/, const RECT& /*update*/) {}

    const Tool id;

protected:
    ~CTool() = default;
};

struct mouse_capture_t {
    bool capturing = false;
    POINT start{};
    DWORD start_tick = 0;
    POINT current{};
};

// Aligned by hand: for 32-bit Windows GCC aligns such a variable further in some files than in others, and every file
// holds a copy of an inline variable, which then differ.
alignas(16) inline mouse_capture_t g_Capture;
// A smaller movement is still a click.
inline SIZE g_DragThreshold{};

// Nothing happens when the mouse is captured already.
void BeginMouseCapture(int x, int y);
void EndMouseCapture();

void SetToolCursor(HCURSOR cursor);
// One of the program's own, from resources/picture_ids.h.
void SetToolCursor(int cursor_id);

// The two points are too close together for a drag.
bool IsClick(POINT press, int x, int y);
