// What a failed allocation throws, and how a piece of work names what it asks for.
//
// The block that fails is often a small one, taken when a large piece of work has used up the room, and its size tells
// the user nothing. So a work that knows its need names it for as long as it runs:
//
//     const memory_need_t need(count * sizeof(selection_item_t));
//
// and a failure anywhere inside it reports that need instead. A command that leaves the document as it was when it
// throws needs nothing more: the frame around every command reports the failure, and the program goes on.
#pragma once

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

class COutOfMemory : public std::bad_alloc {
public:
    // Requests less than the need of the thread's innermost memory_need_t are reported as that need.
    COutOfMemory(uint64_t requested, uint64_t available);

    double RequestedMegabytes() const { return static_cast<double>(requested_) / kMegabyte; }
    double FreeMegabytes() const { return static_cast<double>(available_) / kMegabyte; }
    // Tells the user, in an error box, that the work failed for want of memory.
    void Report() const;
    // The same, for a failure that ends the program.
    void ReportFatal() const;

private:
    static constexpr double kMegabyte = 1 << 20;

    uint64_t requested_;
    uint64_t available_;
};

// The memory that the work on this thread asks for, while the scope lives. Scopes nest; the innermost one counts.
class memory_need_t {
public:
    explicit memory_need_t(uint64_t bytes);
    memory_need_t(const memory_need_t&) = delete;
    memory_need_t& operator=(const memory_need_t&) = delete;
    ~memory_need_t();

    // Zero outside every scope.
    static uint64_t Current();

private:
    uint64_t outer_;
};

// So that adding one more item later takes no memory. The vector grows as push_back would grow it: to the size plus
// one, for each of many items, it would be copied whole each time.
template <typename T>
void MakeRoomForOneMore(std::vector<T>& items) {
    if (items.size() == items.capacity())
        items.reserve(std::max<size_t>(2 * items.capacity(), 16));
}
