// The tool that places the control pairs of a transformation: a press sets the source, and the drag pulls the target.
#pragma once

#include "shell/tools/tool.h"
#include "shell/tools/transform_dialog.h"

class CTransformTool final : public CTool {
public:
    CTransformTool() : CTool(TransformTool) {}

    transform_mode_t GetTransformMode() const { return mode_; }
    void SetTransformMode(transform_mode_t mode);

    bool Init() override;
    void OnMapClose() override;
    void Activate() override;
    void Deactivate() override;
    void OnCaptureLost() override;
    void OnLButtonDown(int x, int y, unsigned keys) override;
    void OnLButtonUp(int x, int y, unsigned keys) override;
    void OnMouseMove(int x, int y, unsigned keys) override;
    tool_shortcuts_t GetShortcutMode() const override { return tool_shortcuts_t::kAction; }
    void OnActionCancel() override;
    void OnPaint(HDC dc, const RECT& update) override;

private:
    control_pair_t& CurrentPair() const { return g_ControlPairs[current_]; }
    void ChoosePair(int pair);
    void SetPairCursor() const;
    void UpdateTransformDialog() const;

    transform_mode_t mode_ = tmShift;
    int current_ = 0;
    bool active_ = false;
    std::optional<CTransformDialog> dialogs_[kTransformModeCount];
};

inline CTransformTool g_TransformTool;
