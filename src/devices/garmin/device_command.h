// The base of the operations on a Garmin device. It translates their packets and commands by the device's protocols.
// A command belongs to one port's thread and keeps its own result.
#pragma once

#include "devices/garmin/com_port.h"
#include "devices/garmin/device_info.h"

namespace garmin {

// Called on the port's thread.
class CWorkLogger {
public:
    virtual ~CWorkLogger() = default;

    virtual void SetProgress(int percent) = 0;
    virtual void ClearLog() = 0;
    virtual void Log(std::string_view text) = 0;
};

class CGarminA01x : public CGarminLinkLayer {
public:
    // Before the run.
    void SetLogger(CWorkLogger& logger) { logger_ = &logger; }
    void SetProtocols(const protocols_t& protocols) { protocols_ = protocols; }

    bool Start(CGarminComPort& port) final;
    void Stop() final { SendCommand(device_command_t::kAbortTransfer); }
    void OnDetected() final;
    bool OnPacket(uint8_t id, std::string_view data) final;
    bool IsBusy() const override { return busy_; }

protected:
    static constexpr int kComplete = 100;

    // Forgets an earlier run and sends the first request.
    virtual bool Begin() = 0;
    // False for a packet that is not the expected one.
    virtual bool OnData(packet_t packet, std::string_view data) = 0;

    const protocols_t& Protocols() const { return protocols_; }
    // These answer false when the device's protocols have no such thing.
    bool SendPacket(packet_t packet, std::string_view data);
    bool SendCommand(device_command_t command);
    bool SendPrelude() { return SendPacket(packet_t::kPrelude, WordBytes(0)); }

    // The text is held back until the device has answered on this port.
    void Log(std::string_view text);
    void SetProgress(int percent) { logger_->SetProgress(percent); }
    void Finish();

private:
    CGarminComPort* port_ = nullptr;
    CWorkLogger* logger_ = nullptr;
    protocols_t protocols_;
    std::optional<std::string> held_text_;
    bool busy_ = true;
};

}  // namespace garmin
