// The dialog that runs the compiler and shows its report as it grows.
#include <windows.h>

#include "core/message_boxes.h"
#include "core/paths.h"
#include "core/typed_file_names.h"
#include "formats/map/compiler/win/compiler_process.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "resources/compiler_export_ids.h"
#include "shell/app.h"
#include "shell/dialogs/common_dialogs.h"
#include "shell/dialogs/dialog.h"
#include "shell/dialogs/hyperlinks.h"
#include "shell/dialogs/source_viewer.h"
#include "shell/shared_gdi.h"

namespace {

using namespace std::string_view_literals;

constexpr const char* kCompilerSetting = "cGPSMapper";
constexpr UINT_PTR kRefreshTimer = 1;
constexpr UINT kRefreshMilliseconds = 50;

class CCompilerDialog : public CDialog {
public:
    explicit CCompilerDialog(compiler_job_t job) : CDialog(IDD_COMPILER_EXPORT), job_(std::move(job)) {}

    bool TerminatedByUser() const { return terminated_by_user_; }

private:
    void OnInit() override {
        Item(IDC_COMPILE_PATH).Send(EM_LIMITTEXT, MAX_PATH);
        // As the system has the name: a narrow one would have similar letters for those that the code page lacks.
        Item(IDC_COMPILE_PATH).SetSystemText(ReadSettingSystemString(kCompilerSetting));
        Item(IDC_COMPILE_REPORT).SetFont(g_FixedFont);
        Item(IDC_COMPILE_REPORT).Send(EM_LIMITTEXT, UINT16_MAX);
        EnableStart();

        OnChange({IDC_COMPILE_PATH}, [this] {
            WriteSettingSystemString(kCompilerSetting, Item(IDC_COMPILE_PATH).SystemText());
            EnableStart();
        });
        OnClick(IDC_COMPILE_BROWSE, [this] { Browse(); });
        OnClick(IDC_COMPILE_START, [this] { Start(); });
        OnDoubleClickLine(IDC_COMPILE_REPORT, [this](std::string_view line, size_t) { ShowSourceOf(line); });
    }

    std::optional<LRESULT> OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override {
        if (message == WM_TIMER && wparam == kRefreshTimer) {
            Refresh();
            return 0;
        }
        // A read-only edit would be grey.
        if (message == WM_CTLCOLORSTATIC && reinterpret_cast<HWND>(lparam) == Item(IDC_COMPILE_REPORT))
            return DefWindowProcA(Window(), WM_CTLCOLOREDIT, wparam, lparam);
        return HandleHyperlinkStatics(message, wparam, lparam);
    }

    // There is no OK button, and Enter must not close the dialog on a running compiler.
    bool OnOk() override { return false; }

    void OnCancel() override {
        Refresh();
        if (process_ && !AskYesNo("cGPSmapper.exe is still running!\nPress 'Yes' to terminate it or 'No' to continue."))
            return;
        // It may have ended while the question was up.
        if (process_) {
            terminated_by_user_ = true;
            std::exchange(process_, nullptr)->Terminate();
        }
        Close(false);
    }

    // A name with letters that the code page lacks would run the program of a similar name, if any.
    void EnableStart() const {
        const std::optional<std::string> path = FileNameFromSystem(Item(IDC_COMPILE_PATH).SystemText());
        Item(IDC_COMPILE_START).Enable(path && !IsNotExecutable(*path));
    }

    void Browse() const {
        const control_t edit = Item(IDC_COMPILE_PATH);
        if (const auto path = ShowOpenFileDialog(nullptr, "Application (*.exe)\0*.exe\0"sv, edit.Text()))
            edit.SetText(*path);
    }

    void Start() {
        Item(IDCANCEL).Focus();
        EnableItems({IDC_COMPILE_BROWSE, IDC_COMPILE_PATH, IDC_COMPILE_POINTS_ONLY, IDC_COMPILE_START}, false);
        job_.points_only = Item(IDC_COMPILE_POINTS_ONLY).IsChecked();
        process_ = CCompilerProcess::StartCgpsmapper(Item(IDC_COMPILE_PATH).Text(), job_);
        if (process_)
            SetTimer(Window(), kRefreshTimer, kRefreshMilliseconds, nullptr);
    }

    void Refresh() {
        if (!process_)
            return;
        const CCompilerProcess::state_t state = process_->State();
        ShowReport(state.report);
        if (state.exit_code) {
            KillTimer(Window(), kRefreshTimer);
            process_ = nullptr;
            ReportCompilerExit(*state.exit_code, state.milliseconds);
        }
    }

    // A progress figure that rewrites its line must not make the whole report flicker.
    void ShowReport(const compiler_report_t& report) {
        const control_t edit = Item(IDC_COMPILE_REPORT);
        const std::string& text = report.Text();
        if (report.FinishedLines() != shown_.FinishedLines()) {
            edit.SetText(text);
            edit.Send(EM_SETSEL, text.size(), text.size());
            edit.Send(EM_SCROLLCARET);
        } else if (text != shown_.Text()) {
            const size_t line_start = report.FinishedLines().size();
            edit.Send(EM_SETSEL, line_start, shown_.Text().size());
            edit.SendPointer(EM_REPLACESEL, FALSE, text.c_str() + line_start);
        }
        shown_ = report;
    }

    void ShowSourceOf(std::string_view line) const {
        const std::optional<source_place_t> place = ParseReportLine(line);
        if (!place)
            return;
        // The current folder is wherever the last file dialog has left it.
        const std::string beside_map = JoinPath(PathFolder(job_.source), place->file);
        ShowSourceDialogAtLine(Window(), FileExists(beside_map) ? beside_map : place->file, place->line);
    }

    compiler_job_t job_;
    std::shared_ptr<CCompilerProcess> process_;  // While it runs.
    compiler_report_t shown_;
    bool terminated_by_user_ = false;
};

}  // namespace

void RunCompilerDialog(const compiler_job_t& job) {
    CCompilerDialog dialog(job);
    dialog.RunModal(g_MainWindow);
    if (dialog.TerminatedByUser())
        ShowInfoBox("cgpsmapper.exe has terminated by user request.\n");
}
