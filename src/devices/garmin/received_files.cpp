#include "devices/garmin/received_files.h"

#include "core/file_writer.h"
#include "core/host.h"
#include "core/message_boxes.h"
#include "core/paths.h"

namespace {

constexpr size_t kBytesPerLine = 16;
constexpr size_t kShownBytes = 64 * kBytesPerLine;

}  // namespace

std::string DeviceMapPath(const std::string& folder, const garmin_map_entry_t& map) {
    return JoinPath(folder, Format("%08d.img", map.map_number));
}

bool WriteDeviceMap(const std::string& folder, const garmin_map_entry_t& map, std::span<const img_subfile_t> subfiles) {
    const std::string path = DeviceMapPath(folder, map);
    CAtomicFile file(path);
    if (!file.IsOpen())
        ShowErrorBox("Can't open file\n%s.", path.c_str());
    const bool written = file.IsOpen() && WriteImgContainer(file, map.name, subfiles) && CommitOrReport(file);
    SetStatusReady();
    return written;
}

bool WriteDeviceFile(const std::string& path, std::string_view content) {
    CAtomicFile file(path);
    if (!file.IsOpen()) {
        ShowErrorBox("Can't create file:\n %s", path.c_str());
        return false;
    }
    CFileWriter writer(file);
    writer.Write(content);
    return writer.Finish() && CommitOrReport(file);
}

std::string DescribeDeviceFile(const std::string& name, std::string_view content) {
    if (content.empty())
        return name + " doesn't exist in GPS";
    std::string text = name + ":\r\n";
    if (content.size() > kShownBytes)
        text += "First 1024 bytes\r\n";
    for (size_t i = 0; i < std::min(content.size(), kShownBytes); ++i) {
        const char* separator = i == 0 ? "" : i % kBytesPerLine == 0 ? "\r\n" : " ";
        text += Format("%s%02X", separator, static_cast<uint8_t>(content[i]));
    }
    return text;
}
