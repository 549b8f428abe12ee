// The way of one file from the disk into a private map.
#pragma once

#include <cstdint>
#include <string>

#include "formats/map/file_types.h"

struct loaded_file_t {
    load_result_t result = load_result_t::kFailed;
    const file_type_t* format = nullptr;  // The saver of the file's format; null when that has none.
};

// Loads and validates. Whatever goes wrong, be it a crash of the loader, is logged and ends as kFailed.
loaded_file_t LoadMapFile(const std::string& path, map_t& target);

// Inside a catch block: logs why a load has failed.
void LogLoadException();
// Logs that a file of this size did not fit into memory.
void LogNoRoomFor(uint64_t size);
