// What the two receiver panels share: they belong to the main window, and only their command shows and hides them.
#pragma once

#include "shell/app.h"
#include "shell/commands/command_table.h"
#include "shell/view/win/floating_dialog.h"

class CDevicePanel : public CFloatingDialog {
public:
    CDevicePanel(int template_id, floating_place_t place, int command)
        : CFloatingDialog(template_id, place), command_(command) {}

private:
    void OnCancel() override {}
    std::optional<LRESULT> Dispatch(UINT message, WPARAM wparam, LPARAM lparam) override {
        if (message != WM_CLOSE)
            return CFloatingDialog::Dispatch(message, wparam, lparam);
        ::RunCommand(command_);
        return 0;
    }

    int command_;
};
