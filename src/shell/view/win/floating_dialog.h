// A tool's dialog, which floats over the view while the tool is current and remembers its place. Closing it leaves the
// tool. Its template has FLOATING_STYLE, and it is created as a child of the view.
#pragma once

#include "shell/dialogs/dialog.h"
#include "shell/view/win/floating_windows.h"

class CFloatingDialog : public CDialog {
public:
    CFloatingDialog(int template_id, floating_place_t place) : CDialog(template_id), place_(place) {}

    // At the stored place, above the other floating windows.
    void Show() const;
    void Hide() const;

protected:
    // Enter and Esc leave the window up, for only its close box leaves the tool; Esc goes to the tool, as in the view.
    bool OnOk() override { return false; }
    void OnCancel() override;
    std::optional<LRESULT> Dispatch(UINT message, WPARAM wparam, LPARAM lparam) override;

private:
    floating_place_t place_;
};
