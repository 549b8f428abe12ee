// Running out of memory where a test wants it. The engine tests' operator new counts the allocations while a budget
// lives, and the first one beyond it throws COutOfMemory, as the program's does when the address space is full.
#pragma once

#include <cstdint>
#include <functional>

class allocation_budget_t {
public:
    explicit allocation_budget_t(int64_t allocations);
    allocation_budget_t(const allocation_budget_t&) = delete;
    ~allocation_budget_t();
};

// While it lives, an allocation fails when the blocks that live beyond those of its start would take more than so
// many bytes: memory as it is when the address space has that much left.
class allocation_room_t {
public:
    explicit allocation_room_t(uint64_t bytes);
    allocation_room_t(const allocation_room_t&) = delete;
    ~allocation_room_t();

    // What the blocks taken since, and still there, hold.
    uint64_t Used() const;

private:
    uint64_t bytes_;
};

// While it lives, allocations are not counted: for what the test host records, which is none of the program's.
class allocation_pause_t {
public:
    allocation_pause_t();
    allocation_pause_t(const allocation_pause_t&) = delete;
    ~allocation_pause_t();

private:
    int64_t left_;
};

// Runs the work with room for no allocation, then for one, two... until it runs through, and calls check after each
// run that ran out. Returns how many did; it stops at the first check that fails, whatever failed before it.
int RunOutOfMemoryEverywhere(const std::function<void()>& work, const std::function<void()>& check);

// The failures of the running test so far: a sweep of many cases goes on to the next after one has failed.
int FailuresSoFar();
