#include "shell/exception_guard.h"

#include <memory>

#include "core/message_boxes.h"
#include "core/out_of_memory.h"
#include "platform/memory.h"
#include "shell/app.h"
#include "shell/memory_reserve.h"

namespace {

// The program's threads have 2 MB of address space for their stacks, as the main one has.
constexpr size_t kThreadStack = 2 << 20;

void Report() {
    try {
        throw;
    } catch (const COutOfMemory& error) {
        error.Report();
    } catch (const std::exception& error) {
        ShowErrorBox("Unhandled exception: %s.", error.what());
    } catch (...) {
        ShowErrorBox("Internal error.");
    }
}

// Owns the work that it hands to its thread.
DWORD WINAPI RunThread(void* parameter) {
    const std::unique_ptr<std::function<void()>> work(static_cast<std::function<void()>*>(parameter));
    GuardCallback(*work);
    return 0;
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

void EnterWork() noexcept {
    if (IsMainThread())
        HoldMemoryReserves();
    else
        HoldThrowSpare();
}

handle_holder_t StartThread(std::function<void()> work, size_t stack_size) {
    auto parameter = std::make_unique<std::function<void()>>(std::move(work));
    stack_size = stack_size ? stack_size : kThreadStack;
    handle_holder_t thread(
        CreateThread(nullptr, stack_size, RunThread, parameter.get(), STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
    if (!thread) {
        // What stops a thread is want of room for its stack.
        COutOfMemory(stack_size, FreeMemory()).Report();
        return thread;
    }
    parameter.release();  // The thread owns it now.
    return thread;
}
