#include "core/out_of_memory.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "core/host.h"
#include "core/message_boxes.h"

namespace {

thread_local uint64_t t_Need = 0;
// A thread's first look at its own variable may take memory, which is short where this is read: so it looks only when
// some work has named its need.
std::atomic<int> g_Scopes = 0;

}  // namespace

COutOfMemory::COutOfMemory(uint64_t requested, uint64_t available)
    : requested_(g_Scopes > 0 ? std::max(requested, t_Need) : requested), available_(available) {}

void COutOfMemory::Report() const {
    const report_room_t room;
    ShowErrorBox(
        "Not enough free memory:\n %0.3f MB are requested.\n %0.3f MB are free (but may be highly fragmented).",
        RequestedMegabytes(), FreeMegabytes());
}

void COutOfMemory::ReportFatal() const {
    const report_room_t room;
    ShowErrorBox(
        "Not enough free memory:\n %0.3f MB are requested.\n %0.3f MB are free (but may be highly "
        "fragmented).\n\nThe application will close.",
        RequestedMegabytes(), FreeMegabytes());
}

memory_need_t::memory_need_t(uint64_t bytes) : outer_(std::exchange(t_Need, bytes)) {
    ++g_Scopes;
}

memory_need_t::~memory_need_t() {
    --g_Scopes;
    t_Need = outer_;
}

uint64_t memory_need_t::Current() {
    return t_Need;
}
