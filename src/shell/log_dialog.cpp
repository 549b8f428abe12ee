// The dialog of the message log. ShowLogDialog is declared in core/host.h.
#include "core/log.h"

#include <windows.h>

#include "core/document.h"
#include "core/host.h"
#include "resources/common_dialogs_ids.h"
#include "shell/app.h"
#include "shell/dialogs/dialog.h"
#include "shell/dialogs/source_viewer.h"
#include "shell/shared_gdi.h"

namespace {

class CLogDialog : public CDialog {
public:
    CLogDialog() : CDialog(IDD_LOG) {}

private:
    void OnInit() override {
        const control_t edit = Item(IDC_LOG_TEXT);
        edit.SetFont(g_FixedFont);
        edit.SetText(GetLogText());
        OnDoubleClickLine(IDC_LOG_TEXT, [this](std::string_view line, size_t line_start) {
            const std::optional<uint32_t> offset = ParseLogOffset(line);
            if (!offset)
                return;
            // A load names each file it reads; the lines of a save or a check are about the document.
            const std::string& source = LogSourceAt(line_start);
            ShowSourceDialogAtOffset(Window(), source.empty() ? g_DocumentPath : source, *offset);
        });
        Item(IDC_LOG_NOTE).Show(LogHasOffsets());
        edit.Focus();
    }
};

}  // namespace

void ShowLogDialog() {
    // The log tells why a load or a save failed, often for want of memory: it has the room kept for such a report, so
    // that the dialog and the system's layout of the log's lines do not run out as it opens.
    const report_room_t room;
    CLogDialog().RunModal(g_MainWindow);
}
