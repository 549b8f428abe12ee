#include "devices/garmin/device_command.h"

namespace garmin {

bool CGarminA01x::Start(CGarminComPort& port) {
    port_ = &port;
    held_text_.emplace();
    busy_ = true;
    return Begin();
}

void CGarminA01x::OnDetected() {
    if (!held_text_->empty()) {
        logger_->ClearLog();
        logger_->Log(*held_text_);
    }
    held_text_.reset();
}

bool CGarminA01x::OnPacket(uint8_t id, std::string_view data) {
    const std::optional<packet_t> packet = PacketFromWire(protocols_.link, id);
    return packet && busy_ && OnData(*packet, data);
}

bool CGarminA01x::SendPacket(packet_t packet, std::string_view data) {
    const std::optional<uint8_t> id = ToWire(protocols_.link, packet);
    if (id)
        port_->SendPacket(*id, data);
    return id.has_value();
}

bool CGarminA01x::SendCommand(device_command_t command) {
    const std::optional<uint8_t> number = ToWire(protocols_.commands, command);
    return number && SendPacket(packet_t::kCommand, WordBytes(*number));
}

void CGarminA01x::Log(std::string_view text) {
    if (held_text_)
        *held_text_ += text;
    else
        logger_->Log(text);
}

void CGarminA01x::Finish() {
    busy_ = false;
    SetProgress(kComplete);
}

}  // namespace garmin
