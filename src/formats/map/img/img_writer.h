// Packs ready-made sub-files, such as those fetched from a receiver, into an IMG container.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/output.h"

struct img_subfile_t {
    std::string name;  // Exactly 8.3: "00000001.TRE".
    std::string data;
};

// False after a failed write, which the user has been told of; and, with nothing written or said, when the sub-files
// need more than the 237 FAT entries of 120 KB that the header has room for. Empty sub-files are left out.
[[nodiscard]] bool WriteImgContainer(IOutput& output, std::string_view description,
                                     std::span<const img_subfile_t> subfiles);
