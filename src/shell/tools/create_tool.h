// The tool that draws new objects: a point by one click, a line or polygon vertex by vertex.
#pragma once

#include <vector>

#include "shell/tools/tool.h"
#include "shell/view/snapper.h"

class CCreateTool final : public CTool {
public:
    CCreateTool() : CTool(CreateTool) {}

    rgn_kind_t GetCreateMode() const { return mode_; }
    // Discards the points placed so far.
    void SetCreateMode(rgn_kind_t mode);

    void OnMapClose() override;
    void Activate() override;
    void Deactivate() override;
    void OnLButtonDown(int x, int y, unsigned keys) override;
    void OnLButtonUp(int x, int y, unsigned keys) override;
    void OnRButtonUp(int x, int y, unsigned keys) override;
    void OnMouseMove(int x, int y, unsigned keys) override;
    tool_shortcuts_t GetShortcutMode() const override { return tool_shortcuts_t::kAction; }
    void OnContextMenu(int x, int y) override;
    void OnActionCancel() override;
    bool OnCommand(int command) override;
    void OnPaint(HDC dc, const RECT& update) override;

private:
    void SetCreateCursor() const;
    edited_line_t Line() const;
    void Discard();
    void RemoveLastPoint();
    void Finish();
    void Create(std::vector<point_t> points);

    rgn_kind_t mode_ = kPolyline;
    std::vector<point_t> points_;
    // A release counts only after a press in the view, and not as the end of a click that closed a dialog or menu.
    bool pressed_ = false;
    // Its result's point is where the next vertex would go.
    snapper_t snapper_;
};

inline CCreateTool g_CreateTool;
