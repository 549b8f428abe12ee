// A limit on the work that a file can cause. The tables of a damaged file may refer to the same bytes over and over,
// which would turn a few kilobytes into gigabytes of objects; a sound file stays far below the limit.
#pragma once

#include <cstdint>
#include <utility>

#include "core/log.h"

class read_budget_t {
public:
    explicit read_budget_t(size_t file_size) : left_(uint64_t{file_size} * kReadsPerByte) {}

    // Whether so many more bytes may be read. The first refusal is logged, and all later requests are refused too.
    bool Spend(uint64_t bytes) {
        if (!exhausted_ && bytes <= left_) {
            left_ -= bytes;
            return true;
        }
        if (!std::exchange(exhausted_, true))
            LogWarning("The file is damaged: its tables overlap. The rest of it will be ignored.");
        return false;
    }

private:
    static constexpr uint64_t kReadsPerByte = 16;

    uint64_t left_;
    bool exhausted_ = false;
};
