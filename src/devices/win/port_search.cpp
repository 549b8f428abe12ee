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

void CPortSearch::StartPortThread(int port_number) {
    const auto run = [search = shared_from_this(), port_number] {
        search->RunPort(port_number);
        search->CountPortEnded();
    };
    if (!StartThread(run))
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
