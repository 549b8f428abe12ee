// How long operations report their progress and learn that they should stop.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/host.h"

// Asks the running load to stop. Long operations poll it.
inline std::atomic<bool> g_CancelFlag = false;

// The stretch of the progress bar that one step of an operation fills.
struct progress_range_t {
    int from = 0;
    int to = 100;

    int PercentAt(uint64_t done, uint64_t total) const {
        return total == 0 ? from : from + static_cast<int>(done * (to - from) / total);
    }
    void Report(uint64_t done, uint64_t total) const { SetProgress(PercentAt(done, total)); }
    // For a loop over many small things: reports only now and then.
    void Tick(uint64_t done, uint64_t total) const {
        if (done % 256 == 0 || done == total)
            Report(done, total);
    }
    // The stretch of step `index` of `count` equal steps.
    progress_range_t Step(uint64_t index, uint64_t count) const {
        return {PercentAt(index, count), PercentAt(index + 1, count)};
    }
};

// A loader fills the first half of the bar, the validation of its map the second.
constexpr progress_range_t kLoaderProgress{0, 50};
constexpr progress_range_t kValidationProgress{50, 100};
