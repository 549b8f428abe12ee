#include "core/out_of_memory.h"

#include <algorithm>
#include <utility>

#include "core/message_boxes.h"

namespace {

thread_local uint64_t t_Need = 0;

}  // namespace

COutOfMemory::COutOfMemory(uint64_t requested, uint64_t available)
    : requested_(std::max(requested, t_Need)), available_(available) {}

void COutOfMemory::Report() const {
    ShowErrorBox(
        "Not enough free memory:\n %0.3f MB are requested.\n %0.3f MB are free (but may be highly fragmented).",
        RequestedMegabytes(), FreeMegabytes());
}

void COutOfMemory::ReportFatal() const {
    ShowErrorBox(
        "Not enough free memory:\n %0.3f MB are requested.\n %0.3f MB are free (but may be highly "
        "fragmented).\n\nThe application will close.",
        RequestedMegabytes(), FreeMegabytes());
}

memory_need_t::memory_need_t(uint64_t bytes) : outer_(std::exchange(t_Need, bytes)) {}

memory_need_t::~memory_need_t() {
    t_Need = outer_;
}

uint64_t memory_need_t::Current() {
    return t_Need;
}
