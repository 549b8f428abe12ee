// What a failed allocation throws.
#pragma once

#include <cstdint>
#include <new>

class COutOfMemory : public std::bad_alloc {
public:
    COutOfMemory(uint64_t requested, uint64_t available) : requested_(requested), available_(available) {}

    double RequestedMegabytes() const { return static_cast<double>(requested_) / kMegabyte; }
    double FreeMegabytes() const { return static_cast<double>(available_) / kMegabyte; }
    // Tells the user, in an error box.
    void Report() const;

private:
    static constexpr double kMegabyte = 1 << 20;

    uint64_t requested_;
    uint64_t available_;
};
