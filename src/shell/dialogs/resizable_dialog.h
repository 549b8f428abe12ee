// A dialog with a sizing frame, whose rectangle is kept in the settings PREFIX_X, _Y, _W and _H.
#pragma once

#include "shell/dialogs/dialog.h"

class CResizableDialog : public CDialog {
protected:
    CResizableDialog(int template_id, const char* settings_prefix) : CDialog(template_id), prefix_(settings_prefix) {}

    // Fits the controls to the client area: after OnInit, and at every change of the size.
    virtual void OnLayout(int width, int height) = 0;

    // In the coordinates of the client area.
    RECT ItemRect(int id) const;
    void ResizeItem(int id, int width, int height) const;

    std::optional<LRESULT> Dispatch(UINT message, WPARAM wparam, LPARAM lparam) override;

private:
    void RestoreRect() const;
    void StoreRect() const;
    void Layout();

    std::string prefix_;
};
