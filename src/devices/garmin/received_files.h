// Where the files and maps of a device end: on the disk, and in the panel's log. The writers tell the user of a
// failure.
#pragma once

#include "devices/garmin/file_commands.h"

std::string DeviceMapPath(const std::string& folder, const garmin_map_entry_t& map);
bool WriteDeviceMap(const std::string& folder, const garmin_map_entry_t& map, std::span<const img_subfile_t> subfiles);
bool WriteDeviceFile(const std::string& path, std::string_view content);

// Its name and its first bytes in hexadecimal.
std::string DescribeDeviceFile(const std::string& name, std::string_view content);
