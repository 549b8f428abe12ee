#include "shell/program.h"

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include "automation/com_server.h"
#include "automation/view_object.h"
#include "core/command_line.h"
#include "core/host.h"
#include "core/message_boxes.h"
#include "core/options.h"
#include "core/out_of_memory.h"
#include "core/program_folder.h"
#include "core/text_scan.h"
#include "core/typed_file_names.h"
#include "core/types/type_set.h"
#include "core/types/win/type_drawing.h"
#include "core/units.h"
#include "devices/garmin/win/garmin_panel.h"
#include "devices/gps/track_log.h"
#include "devices/gps/win/live_position.h"
#include "editing/win/clipboard.h"
#include "editing/win/label_editor.h"
#include "platform/code_pages.h"
#include "platform/settings.h"
#include "platform/win/handle.h"
#include "shell/app.h"
#include "shell/document_commands.h"
#include "shell/exception_guard.h"
#include "shell/file_associations.h"
#include "shell/languages.h"
#include "shell/main_window.h"
#include "shell/menus.h"
#include "shell/recent_files.h"
#include "shell/scale_box.h"
#include "shell/shared_gdi.h"
#include "shell/shortcuts.h"
#include "shell/status_bar.h"
#include "shell/toolbar.h"
#include "shell/tools/tools.h"
#include "shell/view/win/floating_windows.h"
#include "shell/view/win/map_view.h"

namespace {

constexpr int kExitStartFailed = 1;
// "/register" in a folder whose name the code page cannot hold.
constexpr int kExitNotRegistered = 2;
constexpr int kExitUnhandledException = -1;

void ReadSystemVersion() {
    OSVERSIONINFOA version = {.dwOSVersionInfoSize = sizeof version};
    GetVersionExA(&version);
    g_IsWinNT = version.dwPlatformId == VER_PLATFORM_WIN32_NT;
    g_IsWin2000 = version.dwMajorVersion == 5 && version.dwMinorVersion == 0;
    g_IsWinXP = version.dwMajorVersion == 5 && version.dwMinorVersion >= 1;
}

void CheckShellVersion() {
    const module_t shell(LoadLibraryA("Shell32.dll"));
    if (!shell || !GetProcAddress(shell, "DllGetVersion"))
        ShowErrorBox("MS Internet Explorer 4.0 or higher is required.");
}

void FindAlphaBlend() {
    static const module_t library(LoadLibraryA("Msimg32.dll"));
    if (library)
        g_AlphaBlendProc = std::bit_cast<decltype(g_AlphaBlendProc)>(GetProcAddress(library, "AlphaBlend"));
}

void InitDegreeSign() {
    constexpr std::u16string_view kSign = u"\u00B0";
    const std::string converted = FromUtf16(kSign);
    g_DegreeSign = ToUtf16(converted) == kSign ? converted : std::string("*");
}

// The exit code, when the line asks the program to quit.
std::optional<int> ParseCommandLine(std::u16string_view text) {
    const command_line_t line = SplitCommandLine(text);
    if (!line.unusable_files.empty())
        ReportNamesOutsideCodePage(line.unusable_files);
    if (line.register_only) {
        // Start-up has registered everything already, or has said why it could not.
        if (!line.files.empty())
            ShowNotImplemented();
        return ProgramPath() ? 0 : kExitNotRegistered;
    }
    if (line.uninstall) {
        UninstallShellIntegration();
        return 0;
    }
    if (!line.embedding && !line.files.empty())
        OpenMapFiles(line.files, true);
    return std::nullopt;
}

bool IsEnterOrEscape(const MSG& message) {
    return (message.message == WM_KEYDOWN || message.message == WM_KEYUP) &&
           (message.wParam == VK_RETURN || message.wParam == VK_ESCAPE);
}

// True when the message was a key of the scale box or of a floating window, or a shortcut.
bool TakeKeyMessage(MSG& message) {
    if (IsLabelEditOpen())
        return false;
    if (g_ScaleBoxFocused) {
        if (IsEnterOrEscape(message))
            return false;
        if (IsDialogMessageA(g_MainWindow, &message))
            return true;
    }
    return IsFloatingWindowMessage(message) || TranslateShortcut(message);
}

int RunMessageLoop() {
    MSG message = {};
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        GuardCallback([&] { HandleMessage(message); });
    return static_cast<int>(message.wParam);
}

}  // namespace

CProgram::~CProgram() {
    for (auto step = shut_down_steps_.rbegin(); step != shut_down_steps_.rend(); ++step)
        (*step)();
}

bool CProgram::Start(HINSTANCE instance, int show_command) {
    g_AppInstance = instance;
    StartServices();
    // Read now: every resize of the new window stores this value.
    const bool maximized = ReadSettingBool("MainMaximized", false);
    if (!BuildMainWindow())
        return false;

    LoadRecentFiles();
    InitTools();
    AtShutDown(DoneTools);
    ResetDocument();
    AtShutDown(CancelLoading);
    RegisterComClassObjects();
    AtShutDown(RevokeComClassObjects);
    AtShutDown(StopGarminTransfer);
    AtShutDown(CloseGpsTrackLog);
    AtShutDown(StopGps);

    ShowWindow(g_MainWindow, maximized ? SW_SHOWMAXIMIZED : show_command);
    UpdateWindow(g_MainWindow);
    SetFocus(g_MainWindow);
    DragAcceptFiles(g_MainWindow, TRUE);
    ReportUnusableProgramFolder();
    return true;
}

void CProgram::StartServices() {
    ReadSystemVersion();
    CheckShellVersion();
    FindAlphaBlend();

    OpenSettingsKey();
    LoadStartupOptions();
    InitDegreeSign();
    LoadUnitSettings();
    LoadLanguages();
    RegisterShellIntegration();

    if (SUCCEEDED(CoInitialize(nullptr)))
        AtShutDown([] { CoUninitialize(); });
    RegisterComServer();
    CreateComView();
    AtShutDown(DestroyComView);
    RegisterClipboardFormats();

    CreateSharedGdiObjects();
    AtShutDown(DeleteSharedGdiObjects);
    InitTypeSets();
    CreateTypeStyles();
    AtShutDown(DeleteTypeStyles);
    g_ArrowCursor = LoadCursor(nullptr, IDC_ARROW);
    g_WaitCursor = LoadCursor(nullptr, IDC_WAIT);
}

bool CProgram::BuildMainWindow() {
    if (!CreateMainWindow())
        return false;
    AtShutDown(DestroyMainWindow);
    g_Shortcuts.Load();
    BuildMenus();

    const INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_USEREX_CLASSES};
    InitCommonControlsEx(&controls);
    if (!CreateStatusBar() || !CreateToolbar() || !CreateMapView(GetMapViewBounds()))
        return false;
    AtShutDown(DestroyMapViewGdi);
    return true;
}

void HandleMessage(MSG& message) {
    if (TakeKeyMessage(message))
        return;
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

int RunProgram(HINSTANCE instance, std::u16string_view command_line, int show_command) {
    CProgram program;
    try {
        if (!program.Start(instance, show_command))
            return kExitStartFailed;
        const std::optional<int> exit_code =
            command_line.empty() ? std::nullopt : GuardCallback([&] { return ParseCommandLine(command_line); });
        return exit_code ? *exit_code : RunMessageLoop();
    } catch (const COutOfMemory& failure) {
        // Only start-up gets here: the program has no window to go on in.
        failure.ReportFatal();
    } catch (const std::exception& failure) {
        ShowErrorBox("%s\nThe application will close.", failure.what());
    }
    return kExitUnhandledException;
}
