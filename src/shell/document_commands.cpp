#include "shell/document_commands.h"

#include <objbase.h>

#include "core/document.h"
#include "core/message_boxes.h"
#include "core/out_of_memory.h"
#include "editing/document/load_request.h"
#include "editing/document/save_document.h"
#include "editing/undo.h"
#include "platform/memory.h"
#include "platform/win/handle.h"
#include "shell/app.h"
#include "shell/exception_guard.h"
#include "shell/file_dialogs.h"
#include "shell/memory_reserve.h"
#include "shell/program.h"
#include "shell/status_bar.h"
#include "shell/tools/tools.h"
#include "shell/view/detail_levels.h"
#include "shell/view/view_flags.h"
#include "shell/view/view_transform.h"
#include "shell/view/win/mini_map.h"
#include "shell/view/zoom.h"

namespace {

handle_holder_t g_LoadThread;

bool IsDocumentEmpty() {
    const std::lock_guard lock(g_MapLock);
    return g_Map.IsEmpty();
}

void ShowLoadedMap() {
    // A request to stop that came too late for the load must not cut its picture short.
    g_CancelFlag = false;
    g_ShowAttachments = true;
    SetCurrentLevel(kAutomaticLevel);
    ZoomToWholeMap();
    UpdateMiniMap();
    RebuildLevelsMenu();
    InvalidateMapView();
    RefreshMiniMap();
}

// The view does not follow the window's size during a load.
void ShowUnchangedMap() {
    g_CancelFlag = false;
    UpdateViewTransform();
    RedrawMap();
}

void EndLoad() {
    g_Busy = false;
    UpdateWindowTitle();
    UpdateCommandUI();
    // An Add that came to nothing leaves the open map.
    if (IsDocumentEmpty())
        ClearStatusBar();
    else
        SetStatusReady();
}

// Whatever gets this far found no memory for its own report. The document is whole, and can still be saved.
template <typename Step>
void RunToEnd(Step step) noexcept {
    try {
        step();
    } catch (...) {
    }
}

// The load thread's work; StartThread gives it its guard.
void LoadThreadProc(load_request_t& request) {
    CoInitialize(nullptr);
    bool loaded = false;
    RunToEnd([&] {
        const CWaitCursor wait_cursor;
        loaded = request.Run();
        RunOnMainThread(loaded ? ShowLoadedMap : ShowUnchangedMap);
    });
    RunToEnd([] { RunOnMainThread(EndLoad); });
    PostMessageA(g_MainWindow, kLoadFinishedMessage, !loaded, 0);
    CoUninitialize();
}

bool StartLoadThread(std::unique_ptr<load_request_t> request) {
    g_LoadThread =
        StartThread([request = std::shared_ptr<load_request_t>(std::move(request))] { LoadThreadProc(*request); });
    return g_LoadThread != nullptr;
}

}  // namespace

bool PromptSaveModified() {
    if (IsModalDialogUp())
        return false;
    if (!g_MapModified)
        return true;
    // Even the question must not fail for want of room: that would leave a map that cannot be closed.
    const reserve_released_t reserve(g_SaveReserve);
    switch (MessageBoxA(g_MainWindow, "The map is modified.\nDo you want to save it?", "Save",
                        MB_ICONQUESTION | MB_YESNOCANCEL)) {
        case IDYES: return SaveCurrentMap();
        case IDNO: return true;
        default: return false;
    }
}

void ResetDocument() {
    ClearUndoRedo();
    g_MapModified = false;
    g_WtrDataLoaded = false;
    ResetToolsOnMapClose();
    g_DocumentPath.clear();
    UpdateWindowTitle();
    ClearMiniMap();
    {
        const CWaitCursor wait_cursor;
        const std::lock_guard lock(g_MapLock);
        g_Selection.clear();
        g_Map.Clear();
    }
    UpdateViewTransform();
    RedrawMap();
    ClearStatusBar();
    UpdateCommandUI();
    // At start-up; and where a reserve was found short, once the map that filled the rest is gone.
    HoldMemoryReserves();
}

bool CloseMap() {
    if (!PromptSaveModified())
        return false;
    ClearLog();
    ResetDocument();
    return true;
}

bool OpenMapFiles(const std::vector<std::string>& paths, bool replace) {
    CancelLoading();
    // The user may have closed the window during that wait.
    if (IsModalDialogUp() || !IsWindow(g_MainWindow))
        return false;
    replace = replace || IsDocumentEmpty();
    auto request = std::make_unique<load_request_t>(paths, replace);
    if (replace && !CloseMap())
        return false;
    AbortMouseCapture();
    g_Busy = true;
    UpdateCommandUI();
    if (StartLoadThread(std::move(request)))
        return true;
    g_Busy = false;
    UpdateCommandUI();
    return false;
}

bool OpenMapFile(const std::string& path, bool replace) {
    return OpenMapFiles({path}, replace);
}

void WaitForLoadThread() {
    std::optional<int> quit_code;
    MSG message;
    // A message handled here may wait too, and then closes the handle.
    while (g_LoadThread) {
        const HANDLE thread = g_LoadThread;
        // Once the load is over its thread is about to end, and no further command may slip in before the caller's.
        const DWORD wanted = g_Busy ? QS_ALLINPUT : QS_SENDMESSAGE;
        if (MsgWaitForMultipleObjectsEx(1, &thread, INFINITE, wanted, MWMO_INPUTAVAILABLE) != WAIT_OBJECT_0 + 1) {
            g_LoadThread.Close();
        } else if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE | (g_Busy ? 0 : PM_QS_SENDMESSAGE))) {
            continue;
        } else if (message.message == WM_QUIT) {
            quit_code = static_cast<int>(message.wParam);
        } else {
            HandleMessage(message);
        }
    }
    while (PeekMessageA(&message, g_MainWindow, kLoadFinishedMessage, kLoadFinishedMessage, PM_REMOVE)) {
        if (message.message == WM_QUIT)
            quit_code = static_cast<int>(message.wParam);
        else
            DispatchMessageA(&message);
    }
    if (quit_code)
        PostQuitMessage(*quit_code);
}

void CancelLoading() {
    // The load may be waiting for that very dialog, whose loop lies below us on the stack.
    if (IsModalDialogUp())
        return;
    // The flag also stops drawing, so it is only raised for a load that runs.
    g_CancelFlag = g_Busy.load();
    WaitForLoadThread();
    g_CancelFlag = false;
}

void RedrawChangedLevels() {
    {
        const std::lock_guard lock(g_MapLock);
        // Objects drawn on the last level, or on one that is gone, would be dropped by the next load.
        if (GetCurrentLevel() + 1 >= std::ssize(g_Map.levels))
            SetCurrentLevel(kAutomaticLevel);
    }
    RebuildLevelsMenu();
    UpdateViewTransform();
    RedrawMap();
    ShowViewScale(g_ViewScale);
}

bool SaveMap(const file_type_t& format, const std::string& path) {
    const reserve_released_t reserve(g_SaveReserve);
    const CWaitCursor wait_cursor;
    const bool saved = SaveDocument(format, path);
    if (saved) {
        AddRecentFile(g_DocumentPath);
        UpdateWindowTitle();
    }
    UpdateCommandUI();
    return saved;
}

bool SaveCurrentMap() {
    return HasSavePath() ? SaveMap(*g_DocumentFormat, g_DocumentPath) : SaveMapAs();
}

bool SaveMapAs() {
    // The dialog needs room as much as the save.
    const reserve_released_t reserve(g_SaveReserve);
    return SaveMapAsDialog();
}
