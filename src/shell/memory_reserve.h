// Address space that the program keeps in hand for the work that must not fail when the rest has run out. A command
// that runs out of memory may leave the address space full, with a map that the user has yet to save: the save, its
// file dialog and the system's own work for them then find their room in a reserve. A reserve is held from start-up,
// freed while its work runs, and taken again after it. Any thread: the box that says memory ran out comes on the
// thread that ran out, while the main thread takes the reserves again before its next work.
#pragma once

#include <cstddef>
#include <cstdint>

class memory_reserve_t {
public:
    explicit constexpr memory_reserve_t(size_t size) : size_(size) {}
    memory_reserve_t(const memory_reserve_t&) = delete;
    memory_reserve_t& operator=(const memory_reserve_t&) = delete;

    // Takes the reserve, or as much of it as can be had, unless it is held whole already. Nothing while released.
    void Hold();

    // In bytes: what is held now.
    uint64_t Size() const;

private:
    friend class reserve_released_t;
    friend class report_room_t;

    // Hold and Free, with the reserves' lock held.
    void Take();
    void Free();

    size_t size_;
    void* block_ = nullptr;
    size_t held_ = 0;
    int releases_ = 0;
};

// For saving the document.
extern memory_reserve_t g_SaveReserve;
// For the box that tells the user that memory ran out (report_room_t of core/host.h frees it). Apart from the save's,
// which the box must not take.
extern memory_reserve_t g_ReportReserve;

// While it lives, the reserve is free for the work; then it is taken again. Scopes nest.
class reserve_released_t {
public:
    explicit reserve_released_t(memory_reserve_t& reserve);
    reserve_released_t(const reserve_released_t&) = delete;
    reserve_released_t& operator=(const reserve_released_t&) = delete;
    ~reserve_released_t();

private:
    memory_reserve_t& reserve_;
};

// Takes each reserve again where it is short.
void HoldMemoryReserves();
