// Turns a crash inside a loader into a failed load with a report. GCC has no __try: a vectored exception handler
// sends the faulting thread to a long jump instead.
#include <windows.h>

#include <malloc.h>

#include <algorithm>
#include <utility>

#include "core/host.h"
#include "core/log.h"
#include "resources/version.h"

namespace {

struct crash_kind_t {
    DWORD code;
    const char* text;
};

constexpr crash_kind_t kCrashKinds[] = {
    {EXCEPTION_ACCESS_VIOLATION, "access violation"},
    {EXCEPTION_ILLEGAL_INSTRUCTION, "illegal instruction"},
    {EXCEPTION_FLT_DIVIDE_BY_ZERO, "divide by zero (floating-point)"},
    {EXCEPTION_INT_DIVIDE_BY_ZERO, "divide by zero (integer)"},
    {EXCEPTION_STACK_OVERFLOW, "stack overlow"},
};

const crash_kind_t* FindCrashKind(DWORD code) {
    const auto found = std::ranges::find(kCrashKinds, code, &crash_kind_t::code);
    return found == std::end(kCrashKinds) ? nullptr : found;
}

// The guarded work that runs on this thread.
struct guard_t {
    guard_t() : outer(std::exchange(innermost, this)) {}
    ~guard_t() { innermost = outer; }

    static inline thread_local guard_t* innermost = nullptr;
    guard_t* outer;
    void* jump_buffer[5];
    EXCEPTION_RECORD crash;
};

[[noreturn]] void AbandonWork() {
    __builtin_longjmp(guard_t::innermost->jump_buffer, 1);
}

// Windows probes memory and catches the fault itself in some of its functions; such faults are none of ours.
bool IsHandledBySystem(const EXCEPTION_RECORD& crash) {
    MEMORY_BASIC_INFORMATION code;
    if (crash.ExceptionCode != EXCEPTION_ACCESS_VIOLATION || !VirtualQuery(crash.ExceptionAddress, &code, sizeof code))
        return false;
    const auto is_in = [&](const char* module) { return code.AllocationBase == GetModuleHandleA(module); };
    return code.Type == MEM_IMAGE && !is_in(nullptr) && !is_in("msvcrt.dll");
}

LONG CALLBACK OnException(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD& crash = *exception->ExceptionRecord;
    if (!FindCrashKind(crash.ExceptionCode) || !guard_t::innermost || IsHandledBySystem(crash))
        return EXCEPTION_CONTINUE_SEARCH;
    guard_t::innermost->crash = crash;
    // The stack pointer is aligned as after a call.
#ifdef _WIN64
    exception->ContextRecord->Rsp = (exception->ContextRecord->Rsp & ~DWORD64{15}) - 8;
    exception->ContextRecord->Rip = reinterpret_cast<DWORD64>(AbandonWork);
#else
    exception->ContextRecord->Esp = (exception->ContextRecord->Esp & ~DWORD{15}) - 4;
    exception->ContextRecord->Eip = reinterpret_cast<DWORD>(AbandonWork);
#endif
    return EXCEPTION_CONTINUE_EXECUTION;
}

void WriteCrashReport(const EXCEPTION_RECORD& crash) {
    LogWarning("Internal error.");
    LogMessage("Please send this log to the developer: support@example.org");
    LogMessage("------------------------------");
    LogMessage("Instruction at [0x%08zx] caused %s.", reinterpret_cast<size_t>(crash.ExceptionAddress),
               FindCrashKind(crash.ExceptionCode)->text);
    if (crash.ExceptionCode == EXCEPTION_ACCESS_VIOLATION && crash.NumberParameters >= 2) {
        LogMessage("Attempt to %s to [0x%08zx] which is illegal address.",
                   crash.ExceptionInformation[0] == EXCEPTION_WRITE_FAULT ? "write" : "read",
                   static_cast<size_t>(crash.ExceptionInformation[1]));
    }
    LogMessage("Kelvardin version: %s", VERSION_TEXT);
    OSVERSIONINFOA os{.dwOSVersionInfoSize = sizeof os};
    GetVersionExA(&os);
    LogMessage("OS version: %s %d.%d %s", os.dwPlatformId == VER_PLATFORM_WIN32_NT ? "NT" : "9x",
               static_cast<int>(os.dwMajorVersion), static_cast<int>(os.dwMinorVersion), os.szCSDVersion);
    LogMessage("------------------------------");
}

// The long jump must come from another function than the one that it lands in.
[[gnu::noinline]] bool RunUntilCrash(guard_t& guard, const std::function<void()>& work) {
    if (__builtin_setjmp(guard.jump_buffer))
        return false;
    work();
    return true;
}

}  // namespace

bool RunCrashGuarded(const std::function<void()>& work) {
    [[maybe_unused]] static const void* const handler = AddVectoredExceptionHandler(TRUE, OnException);
    guard_t guard;
    if (RunUntilCrash(guard, work))
        return true;
    if (guard.crash.ExceptionCode == EXCEPTION_STACK_OVERFLOW)
        _resetstkoflw();
    WriteCrashReport(guard.crash);
    return false;
}
