// The hand that pans the map.
#pragma once

#include "shell/tools/tool.h"

class CDragTool final : public CTool {
public:
    CDragTool() : CTool(DragTool) {}

    void Activate() override;
    void OnCaptureLost() override;
    void OnLButtonDown(int x, int y, unsigned keys) override;
    void OnLButtonUp(int x, int y, unsigned keys) override;
    void OnMouseMove(int x, int y, unsigned keys) override;

private:
    void Drop();

    POINT thumbs_at_press_{};
};
