// The commands about the device itself.
#pragma once

#include "devices/garmin/device_command.h"

namespace garmin {

constexpr size_t kMinFlashInfoSize = 9;

// Identifies the device and learns its protocols, which every other command needs.
class CGarminProductData final : public CGarminA01x {
public:
    device_info_t info;

private:
    enum class awaited_t { kProductData, kCapabilities, kUnitId };

    bool Begin() override;
    bool OnData(packet_t packet, std::string_view data) override;
    void OnProductData(std::string_view data);
    void OnProtocolArray(std::string_view data);
    void AdoptCapabilities(int progress);

    awaited_t awaited_ = awaited_t::kProductData;
    int progress_ = 0;
};

// A device that switches off need not answer.
class CGarminTurnOff final : public CGarminA01x {
    bool Begin() override { return SendCommand(device_command_t::kTurnOff); }
    bool OnData(packet_t, std::string_view) override { return false; }
    bool IsBusy() const override { return false; }
    bool RequiresAck() const override { return false; }
};

class CGarminUnitId final : public CGarminA01x {
public:
    uint32_t unit_id = 0;

private:
    bool Begin() override;
    bool OnData(packet_t packet, std::string_view data) override;
};

class CGarminFlashInfo final : public CGarminA01x {
public:
    std::string flash_info;

private:
    bool Begin() override;
    bool OnData(packet_t packet, std::string_view data) override;
};

}  // namespace garmin
