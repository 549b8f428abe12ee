#include "devices/garmin/com_port.h"

namespace garmin {
namespace {

constexpr int kMaxResends = 10;
constexpr ticks_t kAnswerLimit = 3000;
constexpr ticks_t kSilenceLimit = 6000;

}  // namespace

bool CGarminComPort::Run() {
    while (!search_.WaitForStopOrFound(0)) {
        const attempt_t attempt = Open() ? Poll() : attempt_t::kEnded;
        link_.Stop();
        if (attempt == attempt_t::kSucceeded || attempt == attempt_t::kEnded)
            return attempt == attempt_t::kSucceeded;
        // The pause follows the abort, whose late acknowledgement would pass for that of the next request.
        if (attempt == attempt_t::kDeviceLost) {
            search_.SetFound(false);
            search_.WaitForStop(kRetryPause);
        }
    }
    return false;
}

bool CGarminComPort::Open() {
    port_.Configure(kBaudRate);
    reader_ = {};
    queue_.clear();
    resend_count_ = 0;
    last_packet_id_ = 0;
    last_data_time_ = search_.Now();
    return link_.Start(*this);
}

CGarminComPort::attempt_t CGarminComPort::Poll() {
    bool detected = false;
    while (search_.PauseBeforePoll(detected)) {
        const std::string bytes = port_.ReadWaiting();
        const step_t step = bytes.empty() ? OnIdle() : OnBytes(bytes);
        if (step == step_t::kFailure) {
            if (!detected)
                return attempt_t::kNoDevice;
            return bytes.empty() ? attempt_t::kDeviceLost : attempt_t::kEnded;
        }
        if (step != step_t::kNothing && !detected) {
            detected = true;
            search_.SetFound(true);
            link_.OnDetected();
        }
        if (step == step_t::kFinished)
            return attempt_t::kSucceeded;
    }
    return attempt_t::kEnded;
}

void CGarminComPort::SendPacket(uint8_t id, std::string_view data) {
    queue_.push_back({id, MakeFrame(id, data)});
    if (queue_.size() == 1)
        port_.Write(queue_.front().bytes);
}

CGarminComPort::step_t CGarminComPort::OnBytes(std::string_view bytes) {
    last_data_time_ = search_.Now();
    step_t step = step_t::kNothing;
    for (const char byte : bytes) {
        if (const std::optional<frame_t> frame = reader_.Take(byte)) {
            if (!OnFrame(*frame))
                return step_t::kFailure;
            step = step_t::kTraffic;
        }
    }
    return step;
}

CGarminComPort::step_t CGarminComPort::OnIdle() {
    if (!link_.IsBusy() && (queue_.empty() || !link_.RequiresAck()))
        return step_t::kFinished;
    const ticks_t silence = search_.Now() - last_data_time_;
    if (silence <= kAnswerLimit)
        return step_t::kNothing;
    if (silence > kSilenceLimit || !queue_.empty())
        return step_t::kFailure;
    if (last_packet_id_ != 0)
        Answer(kNak, last_packet_id_);
    return step_t::kNothing;
}

bool CGarminComPort::OnFrame(const frame_t& frame) {
    last_packet_id_ = frame.Id();
    if (!frame.HasRightSize() || !frame.HasRightChecksum()) {
        Answer(kNak, frame.Id());
        return true;
    }
    if (frame.Id() == kAck || frame.Id() == kNak) {
        last_packet_id_ = 0;
        return OnAnswer(frame);
    }
    if (!queue_.empty() || !link_.RequiresAck())
        return false;
    Answer(kAck, frame.Id());
    return link_.OnPacket(frame.Id(), frame.Data());
}

bool CGarminComPort::OnAnswer(const frame_t& frame) {
    if (queue_.empty() || !frame.Answers(queue_.front().id))
        return false;
    if (frame.Id() == kAck) {
        queue_.pop_front();
        resend_count_ = 0;
    } else if (++resend_count_ > kMaxResends) {
        return false;
    }
    if (!queue_.empty())
        port_.Write(queue_.front().bytes);
    return true;
}

void CGarminComPort::Answer(uint8_t answer, uint8_t id) {
    port_.Write(MakeFrame(answer, WordBytes(id)));
}

}  // namespace garmin
