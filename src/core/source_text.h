// A piece of a file as the source viewer shows it: as text or, when it looks binary, as a hexadecimal dump.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct source_text_t {
    std::string text;  // Its lines end in CR LF.
    // The line or byte that was asked for.
    size_t selection_start = 0;
    size_t selection_end = 0;
};

// `length` bytes from the offset; without a length, 32 KB on either side of it.
source_text_t MakeSourceText(std::string_view file, size_t offset, std::optional<size_t> length = std::nullopt);

// The piece of the file at `place`, an offset or with `by_line` the number of a line; or the note of why there is
// none, in its place.
source_text_t ReadSourceText(const std::string& path, bool by_line, size_t place, std::optional<size_t> length);

// Lines count from 1. A line that the file lacks begins at its end.
size_t FindLineOffset(std::string_view file, size_t line);
