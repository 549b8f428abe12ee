#include "support/live_editor.h"

#include "core/document.h"
#include "shell/app.h"
#include "shell/document_commands.h"
#include "support/benchmark.h"

namespace {

constexpr SIZE kWindowSize = {1280, 800};

}  // namespace

CLiveEditor::CLiveEditor() {
    Require(program_.Start(GetModuleHandle(nullptr), SW_SHOWNORMAL), "the program to start");
    MoveWindow(g_MainWindow, 0, 0, kWindowSize.cx, kWindowSize.cy, TRUE);
    Settle();
}

void CLiveEditor::Open(const std::string& path) {
    // Nobody is there to answer the save prompt.
    g_MapModified = false;
    Require(OpenMapFile(path, true), "the load to start");
    Settle();
    Require(!g_Map.IsEmpty(), "the file to load");
}

void CLiveEditor::Command(int id) {
    SendMessage(g_MainWindow, WM_COMMAND, id, 0);
    Settle();
}

void CLiveEditor::Settle() {
    WaitForLoadThread();
    for (MSG message; PeekMessage(&message, nullptr, 0, 0, PM_REMOVE);)
        HandleMessage(message);
    GdiFlush();
}
