#include "devices/garmin/transfer_status.h"

#include <utility>

#include "core/format.h"

namespace {

constexpr int kMaxSilentPolls = 30;
constexpr size_t kDotCycle = 10;

std::string Dots(size_t count) {
    return std::string(count % kDotCycle, '.');
}

}  // namespace

std::optional<std::string> transfer_status_t::Poll(bool device_answers, int progress) {
    if (!device_answers) {
        if (silent_polls_ >= kMaxSilentPolls)
            return std::nullopt;
        return "Waiting" + Dots(static_cast<size_t>(silent_polls_++));
    }
    silent_polls_ = 0;
    if (std::exchange(shown_progress_, progress) != progress)
        dot_count_ = 0;
    return working_text_ + (progress != 0 ? Format(" %d%%", progress) : "") + Dots(dot_count_++);
}
