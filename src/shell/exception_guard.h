// Exceptions cannot unwind through Windows' own frames, so every function that Windows calls back runs its body
// inside GuardCallback. That is also the door through which all work comes in: messages to every window, dialog and
// sheet, the threads of StartThread and, through RunComMethod, automation's calls.
#pragma once

#include <windows.h>

#include <functional>

#include "platform/memory.h"
#include "platform/win/handle.h"

// Inside a catch block: tells the user what went wrong, and the program goes on. So whatever runs inside a guard must
// leave the document as it was when it throws, or whole.
void ReportCurrentException() noexcept;

// Takes again the room kept for a throw and its report, and on the main thread the reserves, before the work that
// comes in can use any of the heap: so the failure that follows a failure finds them too.
void EnterWork() noexcept;

// The body's result; zero when it throws.
template <typename Body>
auto GuardCallback(Body&& body) noexcept -> decltype(body()) {
    EnterWork();
    try {
        return body();
    } catch (...) {
        ReportCurrentException();
    }
    // With the exception gone too, the heap has back what the failure took of that room.
    HoldThrowSpare();
    return decltype(body())();
}

// Runs `work` on a thread of its own, inside a guard, with a stack of `stack_size` bytes of address space (0: the
// program's own). The thread's handle; null where the system had no room for the thread, which is told as memory
// that ran out.
handle_holder_t StartThread(std::function<void()> work, size_t stack_size = 0);
