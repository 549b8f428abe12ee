#include "devices/garmin/file_commands.h"

#include <utility>

#include "core/byte_reader.h"
#include "core/progress.h"
#include "devices/garmin/unit_commands.h"

namespace garmin {
namespace {

constexpr const char* kMapListFiles[] = {"MAPSOURC.MPS", "GPSMAPPE.MPS", "MAPSUNLO.MPS", "SENDMAP2.MPS"};
constexpr const char* kSubfileExtensions[] = {".TRE", ".RGN", ".LBL", ".NET", ".NOD", ".MDR", ".SRT", ".DEM"};
constexpr size_t kBaseNameSize = 8;
// The maps from this number on may also be stored under a number that is higher by the step.
constexpr int32_t kFirstShiftedMap = 8001001;
constexpr uint32_t kMapNumberShift = 10000000;
constexpr int kRequestDone = 2;
constexpr progress_range_t kChunkProgress{5, 100};

void ReadMapList(std::string_view file, std::vector<garmin_map_entry_t>& maps) {
    for (byte_reader_t in(file); !in.AtEnd();) {
        const uint8_t type = in.U8();
        byte_reader_t record = in.Take(in.U16());
        garmin_map_entry_t map;
        map.product_id = record.I32();
        map.map_number = record.I32();
        record.CString();
        map.name = record.CString();
        record.CString();
        for (int32_t& value : map.trailer)
            value = record.I32();
        if (type == 'L' && !record.Failed())
            maps.push_back(std::move(map));
    }
}

std::vector<std::string> BaseNames(int32_t map_number) {
    std::vector<std::string> names = {Format("I%07x", static_cast<uint16_t>(map_number)), Format("%08d", map_number)};
    if (map_number >= kFirstShiftedMap)
        names.push_back(Format("%08u", static_cast<uint32_t>(map_number) + kMapNumberShift));
    return names;
}

}  // namespace

bool CGarminGetFile::RequestFile(std::string name) {
    name_ = std::move(name);
    content_.clear();
    awaited_ = awaited_t::kFlashInfo;
    return SendPrelude() && SendCommand(device_command_t::kRequestFlashInfo);
}

bool CGarminGetFile::TryFile(std::string name) {
    Log("\r\nTrying " + name + "...");
    return RequestFile(std::move(name));
}

bool CGarminGetFile::OnData(packet_t packet, std::string_view data) {
    using enum awaited_t;
    if (awaited_ == kFlashInfo && packet == packet_t::kFlashInfo && data.size() >= kMinFlashInfoSize) {
        const std::string_view region = data.substr(0, sizeof(uint16_t));
        awaited_ = kSize;
        SetProgress(kRequestDone);
        return SendPacket(packet_t::kFileRequest, std::string(sizeof(uint32_t), '\0').append(region) + name_ + '\0');
    }
    if (awaited_ == kSize && packet == packet_t::kFileSize && data.size() == sizeof chunk_count_) {
        chunk_count_ = byte_reader_t(data).U32();
        received_count_ = 0;
        last_sequence_ = UINT8_MAX;
        awaited_ = kChunk;
        SetProgress(kChunkProgress.from);
        if (chunk_count_ == 0)
            OnFileReceived("");
    } else if (awaited_ == kSize && packet == packet_t::kFileNotFound) {
        SetProgress(kComplete);
        OnFileReceived(std::nullopt);
    } else if (awaited_ == kChunk && packet == packet_t::kFileChunk && !data.empty()) {
        OnChunk(data);
    } else {
        return false;
    }
    return true;
}

void CGarminGetFile::OnChunk(std::string_view data) {
    // The device repeats a chunk whose acknowledgement it has missed.
    const auto sequence = static_cast<uint8_t>(data.front());
    if (std::exchange(last_sequence_, sequence) == sequence)
        return;
    content_ += data.substr(1);
    SetProgress(kChunkProgress.PercentAt(++received_count_, chunk_count_));
    if (received_count_ == chunk_count_)
        OnFileReceived(std::move(content_));
}

bool CGarminGetRawFile::Begin() {
    Log("Retreiving file...");
    return RequestFile(wanted_);
}

void CGarminGetRawFile::OnFileReceived(std::optional<std::string> received) {
    Log(received ? "OK" : "Not found");
    content = std::move(received).value_or("");
    Finish();
}

bool CGarminGetMapList::Begin() {
    maps.clear();
    list_index_ = 0;
    Log("Retreiving list of maps...");
    return TryFile(kMapListFiles[list_index_]);
}

void CGarminGetMapList::OnFileReceived(std::optional<std::string> content) {
    if (content)
        ReadMapList(*content, maps);
    Log(content ? "OK" : "Not found");
    if (++list_index_ < std::size(kMapListFiles))
        TryFile(kMapListFiles[list_index_]);
    else
        Finish();
}

bool CGarminGetMaps::Begin() {
    Log("Retreiving maps...");
    return BeginMap(0);
}

bool CGarminGetMaps::BeginMap(size_t index) {
    map_index_ = index;
    extension_index_ = name_index_ = 0;
    base_names_ = BaseNames(maps_[index].map_number);
    subfiles_.clear();
    Log("\r\nRetreiving " + maps_[index].name);
    return TrySubfile();
}

bool CGarminGetMaps::TrySubfile() {
    return TryFile(base_names_[name_index_] + kSubfileExtensions[extension_index_]);
}

void CGarminGetMaps::OnFileReceived(std::optional<std::string> content) {
    if (!content && ++name_index_ < base_names_.size()) {
        TrySubfile();
        return;
    }
    Log(content ? "\r\nReceived" : "\r\nNo file");
    // Even an empty one: the container lists what the receiver holds.
    if (content) {
        const std::string base_name = base_names_[name_index_].substr(0, kBaseNameSize);
        subfiles_.push_back({base_name + kSubfileExtensions[extension_index_], std::move(*content)});
    }
    name_index_ = 0;
    if (++extension_index_ < std::size(kSubfileExtensions)) {
        TrySubfile();
        return;
    }
    if (!subfiles_.empty())
        sink_(maps_[map_index_], std::move(subfiles_));
    if (map_index_ + 1 < maps_.size())
        BeginMap(map_index_ + 1);
    else
        Finish();
}

}  // namespace garmin
