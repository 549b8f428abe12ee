#include "shell/dialogs/source_viewer.h"

#include <commdlg.h>

#include "core/source_text.h"
#include "resources/common_dialogs_ids.h"
#include "shell/dialogs/dialog.h"
#include "shell/shared_gdi.h"

namespace {

constexpr LRESULT kLinesAboveSelection = 5;

void ShowSourceText(control_t edit, const source_text_t& source) {
    edit.SetFont(g_FixedFont);
    edit.SetText(source.text);
    edit.Send(EM_SETSEL, source.selection_start, source.selection_end);
    const LRESULT line = edit.Send(EM_LINEFROMCHAR, source.selection_start);
    const LRESULT top_line = std::max<LRESULT>(0, line - kLinesAboveSelection);
    edit.Send(EM_LINESCROLL, 0, top_line - edit.Send(EM_GETFIRSTVISIBLELINE));
}

class CSourceTextDialog : public CDialog {
public:
    CSourceTextDialog(const std::string& path, source_text_t source)
        : CDialog(IDD_SOURCE_TEXT), path_(path), source_(std::move(source)) {}

private:
    void OnInit() override {
        char title[MAX_PATH];
        SetCaption(GetFileTitleA(path_.c_str(), title, sizeof title) == 0 ? title : "No file");
        Item(IDC_SOURCE_TEXT).Focus();
        ShowSourceText(Item(IDC_SOURCE_TEXT), source_);
    }

    std::string path_;
    source_text_t source_;
};

}  // namespace

void ShowSourceTextAtOffset(control_t edit, const std::string& path, size_t offset, size_t length) {
    ShowSourceText(edit, ReadSourceText(path, false, offset, length));
}

void ShowSourceDialogAtOffset(HWND owner, const std::string& path, size_t offset) {
    CSourceTextDialog(path, ReadSourceText(path, false, offset, std::nullopt)).RunModal(owner);
}

void ShowSourceDialogAtLine(HWND owner, const std::string& path, size_t line) {
    CSourceTextDialog(path, ReadSourceText(path, true, line, std::nullopt)).RunModal(owner);
}
