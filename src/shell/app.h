// What the whole Windows side shares: the executable, the main window and the facts about the system. Start-up sets
// them on the main thread.
#pragma once

#include <windows.h>

#include <atomic>

#include "core/host.h"

constexpr char kProductTitle[] = "Kelvardin (Ostrel addons)";

// The source of icons, bitmaps and cursors; whatever has text in it comes from shell/languages.h.
inline HINSTANCE g_AppInstance = nullptr;
inline HWND g_MainWindow = nullptr;

inline bool g_IsWinNT = false;
inline bool g_IsWin2000 = false;
// Windows XP or 2003.
inline bool g_IsWinXP = false;

// Null on a system without it; the view then draws without blending.
inline decltype(&AlphaBlend) g_AlphaBlendProc = nullptr;

inline HCURSOR g_ArrowCursor = nullptr;
inline HCURSOR g_WaitCursor = nullptr;
inline HCURSOR g_ToolCursor = nullptr;
// What the map view shows: the tool's cursor, or the hourglass during long work on any thread.
inline std::atomic<HCURSOR> g_ShownCursor = nullptr;

// Posted to the main window at the end of a load; the w-parameter is 0 for success.
constexpr UINT kLoadFinishedMessage = WM_USER;
// Sent to the main window by RunOnMainThread; the l-parameter points to a std::function<void()>.
constexpr UINT kRunTaskMessage = WM_APP;
// Posted by PostToMainThread; the l-parameter is the function.
constexpr UINT kPostedCallMessage = WM_APP + 1;

// Shows the hourglass until it is destroyed or restored.
class CWaitCursor {
public:
    CWaitCursor() { Show(g_WaitCursor); }
    CWaitCursor(const CWaitCursor&) = delete;
    ~CWaitCursor() { Restore(); }

    void Restore() { Show(g_ToolCursor ? g_ToolCursor : g_ArrowCursor); }

private:
    static void Show(HCURSOR cursor) {
        g_ShownCursor = cursor;
        SetCursor(cursor);
    }
};

// Also true while there is no main window.
bool IsMainThread();

// Unlike RunOnMainThread it does not wait, so the caller may hold any lock.
void PostToMainThread(void (*function)());

// Messages and calls from outside also arrive in the loop of a modal dialog, which may hold pointers into the map and
// its history.
bool IsModalDialogUp();

// Names the document in the main window's caption.
void UpdateWindowTitle();
