#include "shell/view/win/snap_options_window.h"

#include <windowsx.h>

#include "resources/command_ids.h"
#include "resources/picture_ids.h"
#include "resources/tool_windows_ids.h"
#include "shell/app.h"
#include "shell/commands/command_table.h"
#include "shell/toolbar.h"
#include "shell/view/snap_options.h"
#include "shell/view/win/floating_dialog.h"
#include "shell/view/win/map_view.h"
#include "shell/view/win/mini_map.h"

namespace {

// A button for each command, with the images of the strip in the same order.
constexpr int kButtonCount = IDM_SNAP_DELETE_MARKERS - IDM_SNAP_END + 1;
constexpr int kImageSize = 16;

std::vector<TBBUTTON> DescribeButtons() {
    std::vector<TBBUTTON> buttons;
    for (int image = 0; image < kButtonCount; ++image) {
        const int command = IDM_SNAP_END + image;
        if (command == IDM_SNAP_GUIDE_HORIZONTAL || command == IDM_SNAP_AUTO_MARKING)
            buttons.push_back({.fsStyle = BTNS_SEP});
        const BYTE style = command == IDM_SNAP_DELETE_MARKERS ? BTNS_BUTTON : BTNS_CHECK;
        buttons.push_back({.iBitmap = image, .idCommand = command, .fsState = TBSTATE_ENABLED, .fsStyle = style});
    }
    return buttons;
}

class CSnapOptionsDialog final : public CFloatingDialog {
public:
    // On top of the mini map, it would hide the mini map's caption.
    CSnapOptionsDialog() : CFloatingDialog(IDD_SNAP_OPTIONS, {"SnapOptionsX", "SnapOptionsY", BelowMiniMap}) {}

    void UpdateButtons() const {
        for (int command = IDM_SNAP_END; command <= IDM_SNAP_AUTO_MARKING; ++command)
            Item(IDC_SNAP_TOOLBAR).Send(TB_CHECKBUTTON, command, FindCommand(command)->checked());
    }

private:
    void OnInit() override {
        const std::vector<TBBUTTON> buttons = DescribeButtons();
        CreateToolbarEx(Window(), WS_CHILD | WS_VISIBLE | CCS_NODIVIDER | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS,
                        IDC_SNAP_TOOLBAR, kButtonCount, g_AppInstance, kStripSnapToolbar, buttons.data(),
                        static_cast<int>(buttons.size()), kImageSize, kImageSize, kImageSize, kImageSize,
                        sizeof(TBBUTTON));
        FitAroundToolbar();
        UpdateButtons();
        for (int command = IDM_SNAP_END; command <= IDM_SNAP_DELETE_MARKERS; ++command)
            OnClick(command, [command] { ::RunCommand(command); });
    }

    std::optional<LRESULT> OnMessage(UINT message, WPARAM, LPARAM lparam) override {
        if (message == WM_NOTIFY)
            OnToolbarNotify(*reinterpret_cast<NMHDR*>(lparam));
        return std::nullopt;
    }

    void FitAroundToolbar() const {
        const control_t toolbar = Item(IDC_SNAP_TOOLBAR);
        SIZE size{};
        toolbar.SendPointer(TB_GETMAXSIZE, 0, &size);
        RECT frame = {0, 0, size.cx, size.cy};
        AdjustWindowRectEx(&frame, GetWindowStyle(Window()), FALSE, GetWindowExStyle(Window()));
        SetWindowPos(Window(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        toolbar.Send(TB_AUTOSIZE);
    }
};

CSnapOptionsDialog g_SnapOptionsDialog;

}  // namespace

bool CreateSnapOptionsWindow() {
    LoadSnapOptions();
    return g_SnapOptionsDialog.CreateModeless(g_MapView);
}

void ShowSnapOptionsWindow() {
    g_SnapOptionsDialog.Show();
}

void HideSnapOptionsWindow() {
    g_SnapOptionsDialog.Hide();
}

void UpdateSnapToolbar() {
    g_SnapOptionsDialog.UpdateButtons();
}
