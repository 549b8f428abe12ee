// The commands that read files from the device's memory: one by its name, the lists of maps, and the maps.
#pragma once

#include <functional>

#include "devices/garmin/device_command.h"
#include "formats/map/img/img_writer.h"

struct garmin_map_entry_t {
    int32_t product_id = 0;
    int32_t map_number = 0;
    std::string name;
    int32_t trailer[2] = {};
};

namespace garmin {

class CGarminGetFile : public CGarminA01x {
protected:
    bool RequestFile(std::string name);
    // The same, with a line in the log.
    bool TryFile(std::string name);
    // It requests another file or finishes. There is no content when the device has no such file.
    virtual void OnFileReceived(std::optional<std::string> content) = 0;

private:
    enum class awaited_t { kFlashInfo, kSize, kChunk };

    bool OnData(packet_t packet, std::string_view data) final;
    void OnChunk(std::string_view data);

    awaited_t awaited_ = awaited_t::kFlashInfo;
    std::string name_;
    std::string content_;
    uint32_t chunk_count_ = 0;
    uint32_t received_count_ = 0;
    uint8_t last_sequence_ = 0;
};

class CGarminGetRawFile final : public CGarminGetFile {
public:
    explicit CGarminGetRawFile(std::string name) : wanted_(std::move(name)) {}

    std::string content;  // Also empty for a file that does not exist.

private:
    bool Begin() override;
    void OnFileReceived(std::optional<std::string> received) override;

    std::string wanted_;
};

class CGarminGetMapList final : public CGarminGetFile {
public:
    std::vector<garmin_map_entry_t> maps;

private:
    bool Begin() override;
    void OnFileReceived(std::optional<std::string> content) override;

    size_t list_index_ = 0;
};

// A map takes minutes, so each is handed over as soon as it is whole; one without any sub-file is not. After a
// silence the maps come again from the first.
class CGarminGetMaps final : public CGarminGetFile {
public:
    using sink_t = std::function<void(const garmin_map_entry_t&, std::vector<img_subfile_t>)>;

    // At least one map.
    CGarminGetMaps(std::vector<garmin_map_entry_t> maps, sink_t sink)
        : maps_(std::move(maps)), sink_(std::move(sink)) {}

private:
    bool Begin() override;
    void OnFileReceived(std::optional<std::string> content) override;
    bool BeginMap(size_t index);
    bool TrySubfile();

    std::vector<garmin_map_entry_t> maps_;
    sink_t sink_;
    size_t map_index_ = 0;
    size_t extension_index_ = 0;
    size_t name_index_ = 0;
    std::vector<std::string> base_names_;
    std::vector<img_subfile_t> subfiles_;
};

}  // namespace garmin
