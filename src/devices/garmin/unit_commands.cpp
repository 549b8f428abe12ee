#include "devices/garmin/unit_commands.h"

#include "core/byte_reader.h"

namespace garmin {
namespace {

constexpr size_t kMinProductDataSize = 4;
constexpr size_t kCapabilitySize = 3;
// In percent.
constexpr int kProductDataDone = 30;
constexpr int kExtendedDataStep = 2;
constexpr int kBuiltInCapabilitiesDone = 60;
constexpr int kSentCapabilitiesDone = 80;

bool ReadUnitId(packet_t packet, std::string_view data, uint32_t& unit_id) {
    if (packet != packet_t::kUnitId || data.size() != sizeof unit_id)
        return false;
    unit_id = byte_reader_t(data).U32();
    return true;
}

}  // namespace

bool CGarminProductData::Begin() {
    info = {};
    awaited_ = awaited_t::kProductData;
    Log("Retreiving Product info...");
    return SendPacket(packet_t::kProductRequest, "");
}

bool CGarminProductData::OnData(packet_t packet, std::string_view data) {
    using enum awaited_t;
    if (awaited_ == kProductData && packet == packet_t::kProductData && data.size() >= kMinProductDataSize) {
        OnProductData(data);
    } else if (awaited_ == kCapabilities && packet == packet_t::kProtocolArray && data.size() % kCapabilitySize == 0) {
        OnProtocolArray(data);
    } else if (awaited_ == kCapabilities && packet == packet_t::kExtendedProductData && !data.empty()) {
        info.product_data += data;
        Log("\r\nExtended Unit info received.");
        SetProgress(progress_ += kExtendedDataStep);
    } else if (awaited_ == kUnitId && ReadUnitId(packet, data, info.unit_id)) {
        Finish();
    } else {
        return false;
    }
    return true;
}

void CGarminProductData::OnProductData(std::string_view data) {
    info.product_data = data;
    byte_reader_t in(data);
    const int16_t product = in.I16();
    info.capabilities = BuiltInCapabilities(product, in.I16());
    if (!info.capabilities.empty())
        return AdoptCapabilities(kBuiltInCapabilitiesDone);
    awaited_ = awaited_t::kCapabilities;
    Log("\r\nRetreiving Product capabilities...");
    SetProgress(progress_ = kProductDataDone);
}

void CGarminProductData::OnProtocolArray(std::string_view data) {
    for (byte_reader_t in(data); !in.AtEnd();)
        info.capabilities.push_back({static_cast<char>(in.U8()), in.U16()});
    AdoptCapabilities(kSentCapabilitiesDone);
}

void CGarminProductData::AdoptCapabilities(int progress) {
    info.protocols = DecodeCapabilities(info.capabilities);
    SetProtocols(info.protocols);
    if (!SendCommand(device_command_t::kRequestUnitId))
        return Finish();
    awaited_ = awaited_t::kUnitId;
    Log("\r\nRetreiving Unit id...");
    SetProgress(progress);
}

bool CGarminUnitId::Begin() {
    if (!SendPrelude())
        return false;
    Log("Retreiving Unit id...");
    return SendCommand(device_command_t::kRequestUnitId);
}

bool CGarminUnitId::OnData(packet_t packet, std::string_view data) {
    if (!ReadUnitId(packet, data, unit_id))
        return false;
    Finish();
    return true;
}

bool CGarminFlashInfo::Begin() {
    Log("Retreiving Flash info...");
    return SendCommand(device_command_t::kRequestFlashInfo);
}

bool CGarminFlashInfo::OnData(packet_t packet, std::string_view data) {
    if (packet != packet_t::kFlashInfo || data.size() < kMinFlashInfoSize)
        return false;
    flash_info = data;
    Finish();
    return true;
}

}  // namespace garmin
