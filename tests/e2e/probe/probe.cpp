// The Windows half of the journeys' harness: a library that calls any function of its process on request.
// It is loaded into the editor because menus, list views and tabs cannot be read from another process, and into
// rundll32 (see Host) to start the editor and to reach the registry while none runs. harness/probe.py is its client.
#include <windows.h>

#include <winsock2.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <tuple>

#include "support/win/full_memory.h"

// The heap that a filling of memory takes: this library is linked without the program's wrappers of malloc, so its
// malloc is the heap's own.
extern "C" void* __real_malloc(size_t size) {
    return std::malloc(size);
}

namespace {

constexpr size_t kMaxArguments = 12;
constexpr size_t kScratchSize = 8 << 20;
constexpr UINT_PTR kFirstIdleTimer = 0x7E570000;
constexpr UINT kUnusedMessage = WM_APP + 0x3E57;

struct greeting_t {
    uint64_t scratch, load_library, get_proc_address, module, process_id, pointer_size;
};

// Followed by the first `scratch_size` bytes of the scratch area, which also follow the result on the way back.
struct request_t {
    uint64_t function, scratch_size;
    std::array<uint64_t, kMaxArguments> arguments;
};

#ifdef _WIN64
// The caller cleans the stack on 64-bit Windows, so every function with integer arguments can be called as this.
using function_t = uint64_t(uint64_t, uint64_t, uint64_t, uint64_t, uint64_t, uint64_t, uint64_t, uint64_t, uint64_t,
                            uint64_t, uint64_t, uint64_t);

uint64_t CallFunction(uint64_t function, const std::array<uint64_t, kMaxArguments>& arguments) {
    return std::apply(reinterpret_cast<function_t*>(function), arguments);
}
#else
// On 32-bit Windows most functions clean their own stack and C ones leave it to the caller, and the client does not
// say which, nor how many arguments it passes. So the frame pointer restores the stack after the call either way.
extern "C" uint32_t CallWithFrame(uint32_t function, const uint32_t* arguments);
asm(R"(
    .text
    .globl _CallWithFrame
_CallWithFrame:
    push %ebp
    mov %esp, %ebp
    push %esi
    push %edi
    sub $48, %esp
    mov 12(%ebp), %esi
    mov %esp, %edi
    mov $12, %ecx
    cld
    rep movsl
    call *8(%ebp)
    lea -8(%ebp), %esp
    pop %edi
    pop %esi
    pop %ebp
    ret
)");
static_assert(kMaxArguments == 12, "CallWithFrame copies twelve arguments");

// A result is widened with its sign, so that a message's -1 reads as it does from a 64-bit program. An address above
// 2 GB turns negative, which the client passes back unchanged: only its low 32 bits reach the function.
uint64_t CallFunction(uint64_t function, const std::array<uint64_t, kMaxArguments>& arguments) {
    std::array<uint32_t, kMaxArguments> narrow;
    std::copy(arguments.begin(), arguments.end(), narrow.begin());
    return static_cast<uint64_t>(
        static_cast<int64_t>(static_cast<int32_t>(CallWithFrame(static_cast<uint32_t>(function), narrow.data()))));
}
#endif

alignas(16) char g_Scratch[kScratchSize];
HMODULE g_Module;
HANDLE g_IdleEvent;
// Held during each call, and for good once the program has begun to exit.
CRITICAL_SECTION g_CallLock;

// What TakeMemory holds.
std::optional<full_address_space_t> g_FullMemory;

enum idle_state_t { kNotIdle, kIdle, kIdleAndGreyed };

// Each wait has a timer of its own, so that a late answer to an earlier one is not taken for its answer.
std::atomic<UINT_PTR> g_IdleTimer = kFirstIdleTimer;
std::atomic<UINT_PTR> g_AnsweredTimer;
std::atomic<UINT> g_WatchedCommand;
std::atomic<idle_state_t> g_IdleState;

bool Receive(SOCKET peer, void* data, size_t size) {
    for (size_t done = 0; done < size;) {
        const int count = recv(peer, static_cast<char*>(data) + done, static_cast<int>(size - done), 0);
        if (count <= 0)
            return false;
        done += count;
    }
    return true;
}

void Send(SOCKET peer, const void* data, size_t size) {
    if (size > 0)
        send(peer, static_cast<const char*>(data), static_cast<int>(size), 0);
}

SOCKET Connect() {
    WSADATA version;
    WSAStartup(MAKEWORD(2, 2), &version);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<u_short>(std::atoi(std::getenv("KELVARDIN_PROBE_PORT"))));
    const SOCKET peer = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    const BOOL yes = TRUE;
    setsockopt(peer, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&yes), sizeof yes);
    connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    return peer;
}

DWORD WINAPI Serve(void*) {
    const SOCKET peer = Connect();
    const greeting_t greeting{reinterpret_cast<uint64_t>(g_Scratch),
                              reinterpret_cast<uint64_t>(&LoadLibraryW),
                              reinterpret_cast<uint64_t>(&GetProcAddress),
                              reinterpret_cast<uint64_t>(g_Module),
                              GetCurrentProcessId(),
                              sizeof(void*)};
    Send(peer, &greeting, sizeof greeting);
    request_t request;
    while (Receive(peer, &request, sizeof request) && request.scratch_size <= kScratchSize &&
           Receive(peer, g_Scratch, request.scratch_size)) {
        EnterCriticalSection(&g_CallLock);
        const uint64_t result = CallFunction(request.function, request.arguments);
        LeaveCriticalSection(&g_CallLock);
        Send(peer, &result, sizeof result);
        Send(peer, g_Scratch, request.scratch_size);
    }
    return 0;
}

// Timers have the lowest priority of all messages, and every message loop dispatches them, modal ones too.
void CALLBACK OnIdleTimer(HWND window, UINT, UINT_PTR timer, DWORD) {
    // Finding no message makes Wine take in the display's events and put what was painted on the screen.
    MSG message;
    PeekMessageW(&message, nullptr, kUnusedMessage, kUnusedMessage, PM_NOREMOVE);
    if (HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE | QS_PAINT)) != 0)
        return;
    KillTimer(window, timer);
    if (timer != g_IdleTimer)
        return;
    const UINT state = GetMenuState(GetMenu(window), g_WatchedCommand, MF_BYCOMMAND);
    g_IdleState = state != UINT_MAX && (state & MF_GRAYED) ? kIdleAndGreyed : kIdle;
    g_AnsweredTimer = timer;
    SetEvent(g_IdleEvent);
}

// The exit kills the probe's thread. In the middle of a call it may hold a lock of Wine's that the exit then waits for.
int StopServing() {
    MSG message;
    while (!TryEnterCriticalSection(&g_CallLock)) {
        PeekMessageW(&message, nullptr, kUnusedMessage, kUnusedMessage, PM_NOREMOVE);
        Sleep(1);
    }
    return 0;
}

BOOL CALLBACK AddOwnWindow(HWND window, LPARAM room) {
    auto& rest = *reinterpret_cast<std::span<HWND>*>(room);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId() && IsWindowVisible(window) && !rest.empty()) {
        rest.front() = window;
        rest = rest.subspan(1);
    }
    return TRUE;
}

// A library's own atexit runs too late: after the threads have been killed.
void AtProgramExit(_onexit_t function) {
    const auto add = reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"msvcrt.dll"), "_onexit"));
    reinterpret_cast<decltype(&_onexit)>(add)(function);
}

}  // namespace

// The entry point for rundll32: keeps the process alive.
extern "C" __declspec(dllexport) void CALLBACK Host(HWND, HINSTANCE, LPSTR, int) {
    Sleep(INFINITE);
}

// Starts a program with this library in it. Returns its process handle, or null.
extern "C" __declspec(dllexport) HANDLE Launch(wchar_t* command_line, const wchar_t* folder) {
    STARTUPINFOW startup{.cb = sizeof startup};
    PROCESS_INFORMATION started;
    if (!CreateProcessW(nullptr, command_line, nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, folder, &startup,
                        &started))
        return nullptr;
    wchar_t library[MAX_PATH];
    GetModuleFileNameW(g_Module, library, MAX_PATH);
    void* remote = VirtualAllocEx(started.hProcess, nullptr, sizeof library, MEM_COMMIT, PAGE_READWRITE);
    WriteProcessMemory(started.hProcess, remote, library, sizeof library, nullptr);
    QueueUserAPC(reinterpret_cast<PAPCFUNC>(reinterpret_cast<void*>(&LoadLibraryW)), started.hThread,
                 reinterpret_cast<ULONG_PTR>(remote));
    ResumeThread(started.hThread);
    CloseHandle(started.hThread);
    return started.hProcess;
}

// Lists the visible top-level windows of this process from the top down, and returns their number. Unlike a walk from
// window to window, it is not thrown off by one that closes or comes to the front meanwhile.
extern "C" __declspec(dllexport) size_t ListWindows(HWND* windows, size_t capacity) {
    std::span<HWND> room(windows, capacity);
    EnumWindows(AddOwnWindow, reinterpret_cast<LPARAM>(&room));
    return capacity - room.size();
}

// Whether the window's thread ran out of input, posted messages and painting within the time, and whether the command
// was greyed in the window's menu at that very moment.
extern "C" __declspec(dllexport) int WaitIdle(HWND window, DWORD milliseconds, UINT command) {
    constexpr DWORD kStep = 20;
    g_WatchedCommand = command;
    const UINT_PTR timer = ++g_IdleTimer;
    SetTimer(window, timer, USER_TIMER_MINIMUM, OnIdleTimer);
    for (DWORD waited = 0; waited < milliseconds && IsWindow(window); waited += kStep) {
        WaitForSingleObject(g_IdleEvent, kStep);
        if (g_AnsweredTimer == timer)
            return g_IdleState;
    }
    KillTimer(window, timer);
    return kNotIdle;
}

// Takes all of the process's free address space and the free room of its heap but `room` bytes of address space in
// one piece, until GiveMemoryBack: the edge of memory exactly where the caller puts it, whatever the process has freed
// before. False, taking nothing, when not even that piece is free.
extern "C" __declspec(dllexport) BOOL TakeMemory(size_t room) {
    void* kept = VirtualAlloc(nullptr, room, MEM_RESERVE, PAGE_NOACCESS);
    if (!kept)
        return FALSE;
    g_FullMemory.emplace(/*heap_too=*/true);
    VirtualFree(kept, 0, MEM_RELEASE);
    return TRUE;
}

extern "C" __declspec(dllexport) void GiveMemoryBack() {
    g_FullMemory.reset();
}

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_Module = module;
        g_IdleEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        InitializeCriticalSection(&g_CallLock);
        AtProgramExit(StopServing);
        CloseHandle(CreateThread(nullptr, 0, Serve, nullptr, 0, nullptr));
    }
    return TRUE;
}
