// The tool that edits the vertices of the selected object: it drags them, and has a menu for them and for segments.
#pragma once

#include "shell/tools/tool.h"
#include "shell/view/edited_object.h"

class CNodesTool final : public CTool {
public:
    CNodesTool() : CTool(EditNodesTool) {}

    void OnMapClose() override;
    void Activate() override;
    void Deactivate() override;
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
    // These keep what they find as the hit.
    bool HitVertex(int x, int y);
    bool HitVertexOrSegment(int x, int y);

    void Hover(int x, int y);
    void DrawRubberLines(HDC dc) const;

    edit_hit_t hit_;
    // Where the mouse hovers over a segment.
    std::optional<point_t> hover_point_;
    POINT context_point_{};
    snapper_t snapper_;
};
