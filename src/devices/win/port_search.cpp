#include "devices/win/port_search.h"

#include "devices/win/serial_port.h"
#include "shell/exception_guard.h"

namespace {

constexpr int kLastPort = 9;
constexpr ticks_t kStopLimit = 2000;

}  // namespace

handle_holder_t CPortSearch::MakeEvent() {
    return handle_holder_t(CreateEventA(nullptr, TRUE, FALSE, nullptr));
}

bool CPortSearch::IsSet(HANDLE event, ticks_t time) {
    return WaitForSingleObject(event, time) != WAIT_TIMEOUT;
}

void CPortSearch::Start(int port_number) {
    const int first = port_number == kAnyPort ? 1 : port_number;
    const int last = port_number == kAnyPort ? kLastPort : port_number;
    // Before any thread runs, or the first to end would take itself for the last.
    thread_count_ = last - first + 1;
    for (int number = first; number <= last; ++number)
        StartPortThread(number);
}

struct CPortSearch::port_task_t {
    std::shared_ptr<CPortSearch> search;
    int port_number;

    static DWORD WINAPI Run(void* parameter) {
        const std::unique_ptr<port_task_t> task(static_cast<port_task_t*>(parameter));
        task->search->RunPort(task->port_number);
        task->search->CountPortEnded();
        return 0;
    }
};

void CPortSearch::StartPortThread(int port_number) {
    auto task = std::make_unique<port_task_t>(port_task_t{shared_from_this(), port_number});
    if (handle_holder_t(CreateThread(nullptr, 0, port_task_t::Run, task.get(), 0, nullptr)))
        task.release();
    else
        CountPortEnded();
}

void CPortSearch::Stop() {
    SetEvent(stop_);
    IsSet(ended_, kStopLimit);
}

bool CPortSearch::WaitForStopOrFound(ticks_t time) {
    const HANDLE events[] = {stop_, found_};
    return WaitForMultipleObjects(std::size(events), events, FALSE, time) != WAIT_TIMEOUT;
}

void CPortSearch::SetFound(bool found) {
    found ? SetEvent(found_) : ResetEvent(found_);
}

void CPortSearch::RunPort(int port_number) {
    GuardCallback([&] {
        if (serial_port_t port(port_number); port.IsOpen()) {
            opened_ = true;
            Talk(port, port_number);
        }
    });
}

void CPortSearch::CountPortEnded() {
    if (--thread_count_ == 0) {
        SetEvent(ended_);
        OnEnded();
    }
}
