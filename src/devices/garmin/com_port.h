// The physical layer of a transfer: it sends one frame at a time, acknowledges, resends, and minds the silences.
#pragma once

#include <deque>

#include "devices/garmin_frames.h"
#include "devices/serial_link.h"

namespace garmin {

class CGarminComPort;

// The layer above, which knows what the packets mean.
class CGarminLinkLayer {
public:
    virtual ~CGarminLinkLayer() = default;

    // Starts from the beginning, whatever an earlier run has left. False when the first request cannot be sent.
    virtual bool Start(CGarminComPort& port) = 0;
    virtual void Stop() = 0;
    virtual void OnDetected() = 0;
    // False fails the transfer.
    virtual bool OnPacket(uint8_t id, std::string_view data) = 0;
    virtual bool IsBusy() const = 0;
    virtual bool RequiresAck() const { return true; }
};

class CGarminComPort {
public:
    CGarminComPort(ISerialPort& port, IPortSearch& search, CGarminLinkLayer& link)
        : port_(port), search_(search), link_(link) {}

    // Runs the link's exchange, and again after each silence. False when it has failed for good, was stopped, or the
    // device has answered on another port.
    bool Run();
    // It goes out when all before it have been acknowledged.
    void SendPacket(uint8_t id, std::string_view data);

private:
    enum class step_t { kNothing, kTraffic, kFailure, kFinished };
    enum class attempt_t { kSucceeded, kEnded, kNoDevice, kDeviceLost };

    struct queued_frame_t {
        uint8_t id;
        std::string bytes;
    };

    bool Open();
    attempt_t Poll();
    step_t OnBytes(std::string_view bytes);
    step_t OnIdle();
    bool OnFrame(const frame_t& frame);
    bool OnAnswer(const frame_t& frame);
    void Answer(uint8_t answer, uint8_t id);

    ISerialPort& port_;
    IPortSearch& search_;
    CGarminLinkLayer& link_;
    frame_reader_t reader_;
    std::deque<queued_frame_t> queue_;  // The first is on the wire.
    int resend_count_ = 0;
    uint8_t last_packet_id_ = 0;  // 0 after an ACK or a NAK.
    ticks_t last_data_time_ = 0;
};

}  // namespace garmin
