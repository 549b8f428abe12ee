#include "shell/tools/transform_dialog.h"

#include "core/message_boxes.h"
#include "editing/transform/transformation_actions.h"
#include "editing/transform/transformation_file.h"
#include "resources/picture_ids.h"
#include "resources/tool_windows_ids.h"
#include "shell/app.h"
#include "shell/dialogs/common_dialogs.h"
#include "shell/view/view_transform.h"

namespace {

constexpr int kTemplates[kTransformModeCount] = {IDD_TRANSFORM_SHIFT, IDD_TRANSFORM_AFFINE, IDD_TRANSFORM_QUADRATIC};

void GoToPair(int pair) {
    if (g_ControlPairs[pair].set)
        CenterViewOn(g_ControlPairs[pair].source);
    RedrawMap();
}

void SavePairs() {
    if (const auto path = ShowSaveFileDialog(kTransformationExtension, kTransformationFilter, g_DocumentPath))
        SaveTransformationData(*path, g_ControlPairs);
}

rect_t MapBounds() {
    const std::lock_guard lock(g_MapLock);
    return g_Map.bbox;
}

}  // namespace

CTransformDialog::CTransformDialog(transform_mode_t mode, std::function<void(int)> choose_pair)
    : CFloatingDialog(kTemplates[mode], {"TransformX", "TransformY"}),
      mode_(mode),
      choose_pair_(std::move(choose_pair)) {}

void CTransformDialog::ShowCurrentPair(int current) const {
    for (int pair = 0; pair < ControlPairCount(mode_); ++pair)
        Item(IDC_PAIR_FIRST + pair).SetChecked(pair == current);
}

void CTransformDialog::UpdateButtons() const {
    for (int pair = 0; pair < ControlPairCount(mode_); ++pair)
        EnableItems({IDC_PAIR_GO_TO_FIRST + pair, IDC_PAIR_CLEAR_FIRST + pair}, g_ControlPairs[pair].set);
    Item(IDC_TRANSFORM_APPLY).Enable(HasAllPairs(g_ControlPairs, mode_));
}

void CTransformDialog::OnInit() {
    for (int pair = 0; pair < ControlPairCount(mode_); ++pair) {
        Item(IDC_PAIR_CLEAR_FIRST + pair).SetButtonIcon(kIconClear);
        OnClick(IDC_PAIR_FIRST + pair, [this, pair] { choose_pair_(pair); });
        OnClick(IDC_PAIR_GO_TO_FIRST + pair, [pair] { GoToPair(pair); });
        OnClick(IDC_PAIR_CLEAR_FIRST + pair, [this, pair] { ClearPair(pair); });
    }
    Item(IDC_TRANSFORM_LOAD).SetButtonIcon(kIconOpen);
    Item(IDC_TRANSFORM_SAVE).SetButtonIcon(kIconSave);
    OnClick(IDC_TRANSFORM_LOAD, [this] { LoadPairs(); });
    OnClick(IDC_TRANSFORM_SAVE, SavePairs);
    OnClick(IDC_TRANSFORM_APPLY, [this] {
        // Ctrl+Z must work next, and shortcuts do not while the dialog has the focus.
        SetFocus(g_MainWindow);
        ApplyTransformation(mode_);
    });
}

void CTransformDialog::ClearPair(int pair) const {
    g_ControlPairs[pair].set = false;
    UpdateButtons();
    InvalidateMapView();
}

void CTransformDialog::LoadPairs() const {
    const auto path = ShowOpenFileDialog(kTransformationExtension, kTransformationFilter);
    if (!path || !LoadTransformationData(*path, g_ControlPairs))
        return;
    UpdateButtons();
    InvalidateMapView();
    if (!ArePairsInside(g_ControlPairs, MapBounds()))
        ShowErrorBox("Some of points' pairs are out of map!");
}
