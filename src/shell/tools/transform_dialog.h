// The floating dialog of one mode of the transformation tool: a row for each pair, and Apply.
#pragma once

#include "editing/transform/control_pairs.h"
#include "shell/view/win/floating_dialog.h"

class CTransformDialog final : public CFloatingDialog {
public:
    // The user's choice of the pair that the mouse places goes to `choose_pair`.
    CTransformDialog(transform_mode_t mode, std::function<void(int pair)> choose_pair);

    void ShowCurrentPair(int current) const;
    // Enables the buttons by g_ControlPairs.
    void UpdateButtons() const;

private:
    void OnInit() override;
    void ClearPair(int pair) const;
    void LoadPairs() const;

    transform_mode_t mode_;
    std::function<void(int)> choose_pair_;
};
