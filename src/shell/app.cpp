#include "shell/app.h"

#include <commdlg.h>

#include <exception>

#include "core/document.h"
#include "core/format.h"
#include "core/paths.h"

bool IsMainThread() {
    const DWORD main_thread = GetWindowThreadProcessId(g_MainWindow, nullptr);
    return main_thread == 0 || main_thread == GetCurrentThreadId();
}

void RunOnMainThread(const std::function<void()>& task) {
    if (IsMainThread())
        return task();
    std::exception_ptr failure;
    const std::function<void()> guarded_task = [&] {
        try {
            task();
        } catch (...) {
            failure = std::current_exception();
        }
    };
    SendMessageA(g_MainWindow, kRunTaskMessage, 0, reinterpret_cast<LPARAM>(&guarded_task));
    if (failure)
        std::rethrow_exception(failure);
}

void PostToMainThread(void (*function)()) {
    PostMessageA(g_MainWindow, kPostedCallMessage, 0, reinterpret_cast<LPARAM>(function));
}

bool IsModalDialogUp() {
    return GetWindowLongA(g_MainWindow, GWL_STYLE) & WS_DISABLED;
}

void UpdateWindowTitle() {
    std::string caption = kProductTitle;
    if (!g_DocumentPath.empty()) {
        char title[MAX_PATH] = "";
        const bool known = GetFileTitleA(g_DocumentPath.c_str(), title, MAX_PATH) == 0;
        caption = Format("%s - %s", known ? title : std::string(PathFileName(g_DocumentPath)).c_str(), kProductTitle);
    }
    SetWindowTextA(g_MainWindow, caption.c_str());
}
