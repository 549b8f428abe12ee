#include "devices/garmin/win/garmin_transfer.h"

void CGarminTransfer::Talk(ISerialPort& port, int port_number) {
    std::unique_ptr<garmin::CGarminA01x> command = make_command_(*this);
    command->SetLogger(*this);
    command->SetProtocols(protocols_);
    if (garmin::CGarminComPort(port, *this, *command).Run()) {
        const std::lock_guard lock(lock_);
        result_ = {std::move(command), port_number};
    }
}

void CGarminTransfer::Defer(task_t task) {
    const std::lock_guard lock(lock_);
    news_.tasks.push_back(std::move(task));
}

void CGarminTransfer::ClearLog() {
    const std::lock_guard lock(lock_);
    news_.log_cleared = true;
    news_.log.clear();
}

void CGarminTransfer::Log(std::string_view text) {
    const std::lock_guard lock(lock_);
    news_.log += text;
}

CGarminTransfer::news_t CGarminTransfer::TakeNews() {
    const std::lock_guard lock(lock_);
    return std::exchange(news_, {});
}

CGarminTransfer::result_t CGarminTransfer::TakeResult() {
    const std::lock_guard lock(lock_);
    return std::exchange(result_, {});
}
