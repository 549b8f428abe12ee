// The magnifier: the left button zooms in, by a step or to a rectangle, and the right one zooms out.
#pragma once

#include "shell/tools/tool.h"

class CZoomTool final : public CTool {
public:
    CZoomTool() : CTool(ZoomTool) {}

    void Activate() override;
    void OnCaptureLost() override;
    void OnLButtonDown(int x, int y, unsigned keys) override;
    void OnLButtonUp(int x, int y, unsigned keys) override;
    void OnRButtonDown(int x, int y, unsigned keys) override;
    void OnRButtonUp(int x, int y, unsigned keys) override;
    void OnMouseMove(int x, int y, unsigned keys) override;
    tool_shortcuts_t GetShortcutMode() const override;
    void OnActionCancel() override;
    void OnPaint(HDC dc, const RECT& update) override;

private:
    POINT right_press_{};
};
