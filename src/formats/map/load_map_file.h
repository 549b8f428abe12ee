// The way of one file from the disk into a private map.
#pragma once

#include <cstdint>
#include <string>

#include "formats/map/file_types.h"

struct loaded_file_t {
    load_result_t result = load_result_t::kFailed;
    const file_type_t* format = nullptr;  // The saver of the file's format; null when that has none.
    uint64_t size = 0;                    // The file's, in bytes, once opened.
};

// What loading a file of this size asks of memory, as a failure names it: the map made of a file takes about as
// much room as the file, and joining it to another can take no more.
inline uint64_t LoadNeed(uint64_t file_size) {
    return file_size;
}

// Loads and validates. Whatever goes wrong, be it a crash of the loader, is logged and ends as kFailed.
loaded_file_t LoadMapFile(const std::string& path, map_t& target);

// Inside a catch block: logs why a load has failed.
void LogLoadException();
// Logs that a file of this size did not fit into memory.
void LogNoRoomFor(uint64_t size);
