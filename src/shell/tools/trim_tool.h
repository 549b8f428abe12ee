// The tool that draws and adjusts one rectangle, and cuts the map to it. The rectangle outlives a change of tool.
#pragma once

#include <optional>

#include "geometry/predicates.h"
#include "shell/tools/tool.h"

class CTrimTool final : public CTool {
public:
    CTrimTool() : CTool(TrimTool) {}

    void OnMapClose() override { rect_ = {0, 0, 0, 0}; }
    void Activate() override;
    void OnCaptureLost() override { Settle(); }
    void OnLButtonDown(int x, int y, unsigned keys) override;
    void OnLButtonUp(int x, int y, unsigned keys) override;
    void OnRButtonUp(int x, int y, unsigned) override { OnContextMenu(x, y); }
    void OnMouseMove(int x, int y, unsigned keys) override;
    void OnContextMenu(int x, int y) override;
    bool OnCommand(int command) override;
    void OnPaint(HDC dc, const RECT& update) override;

private:
    bool HasArea() const;
    // Sets the grip and the cursor.
    void HitTestTrimRectSide(point_t point);
    void MoveGripTo(point_t point);
    // Ends a drag, during which the sides may have crossed.
    void Settle();
    void RoundAndRepaint();

    rect_t rect_;
    std::optional<rect_side_t> grip_;  // None while a new rectangle is drawn by its corner.
};
