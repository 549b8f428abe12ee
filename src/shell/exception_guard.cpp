#include "shell/exception_guard.h"

#include <windows.h>

#include "core/message_boxes.h"
#include "core/out_of_memory.h"

namespace {

void Report() {
    try {
        throw;
    } catch (const COutOfMemory& error) {
        error.Report();
    } catch (const std::exception& error) {
        ShowErrorBox("Unhandled exception: %s.", error.what());
    }
}

}  // namespace

void ReportCurrentException() noexcept {
    // The box runs a message loop, in which a failing paint handler would fail again and again.
    thread_local bool reporting = false;
    if (reporting)
        return;
    reporting = true;
    try {
        Report();
    } catch (...) {
        MessageBeep(MB_ICONERROR);
    }
    reporting = false;
}
