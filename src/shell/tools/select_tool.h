// The arrow: selects by clicks and by a rubber band, drags the selection, and opens its context menu.
#pragma once

#include <optional>

#include "core/types/win/canvas.h"
#include "shell/tools/tool.h"

class CSelectTool final : public CTool {
public:
    CSelectTool() : CTool(SelectTool) {}

    void Done() override { preview_.reset(); }
    void Activate() override;
    void OnCaptureLost() override;
    void OnLButtonDown(int x, int y, unsigned keys) override;
    void OnLButtonUp(int x, int y, unsigned keys) override;
    void OnLButtonDblClk(int x, int y, unsigned keys) override;
    void OnRButtonUp(int x, int y, unsigned keys) override;
    void OnMouseMove(int x, int y, unsigned keys) override;
    void OnContextMenu(int x, int y) override;
    bool OnCommand(int command) override;
    void OnPaint(HDC dc, const RECT& update) override;

private:
    enum class state_t { kIdle, kPressed, kRubberBand, kDragging };

    void BeginBandOrDrag(bool add);
    void DrawImagePreview(HDC dc);

    state_t state_ = state_t::kIdle;
    // What lies under the press is looked up when it is needed: a key may change the map while the button is down.
    unsigned press_keys_ = 0;
    std::optional<canvas_t> preview_;
};
