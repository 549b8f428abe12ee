// The status line of a running operation, and the patience that it has with a device that does not answer.
#pragma once

#include <optional>
#include <string>

constexpr unsigned kStatusPollInterval = 300;  // In milliseconds.

class transfer_status_t {
public:
    explicit transfer_status_t(std::string working_text = "") : working_text_(std::move(working_text)) {}

    // The line for this poll; nothing when the device has been silent for too many in a row.
    std::optional<std::string> Poll(bool device_answers, int progress);

private:
    std::string working_text_;
    int silent_polls_ = 0;
    int shown_progress_ = 0;
    size_t dot_count_ = 0;
};
