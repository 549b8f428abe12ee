// One operation on a Garmin device, as the port threads run it. They never touch a window: what they have to say waits
// here until the main thread comes for it.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "devices/garmin/device_command.h"
#include "devices/win/port_search.h"

class CGarminTransfer final : public CPortSearch, private garmin::CWorkLogger {
public:
    using task_t = std::function<void()>;
    // Called on the thread of each port that opens.
    using command_factory_t = std::function<std::unique_ptr<garmin::CGarminA01x>(CGarminTransfer&)>;

    struct news_t {
        bool log_cleared = false;
        std::string log;
        std::vector<task_t> tasks;
    };

    struct result_t {
        std::unique_ptr<garmin::CGarminA01x> command;  // Null when no port has succeeded.
        int port_number = kAnyPort;
    };

    CGarminTransfer(command_factory_t make_command, const garmin::protocols_t& protocols)
        : make_command_(std::move(make_command)), protocols_(protocols) {}

    // For a command that has work for the main thread.
    void Defer(task_t task);

    int GetProgress() const { return progress_; }
    news_t TakeNews();
    result_t TakeResult();

private:
    void Talk(ISerialPort& port, int port_number) override;
    void SetProgress(int percent) override { progress_ = percent; }
    void ClearLog() override;
    void Log(std::string_view text) override;

    const command_factory_t make_command_;
    const garmin::protocols_t protocols_;
    std::atomic<int> progress_ = 0;
    std::mutex lock_;
    news_t news_;
    result_t result_;
};
