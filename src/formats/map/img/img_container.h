// The layout of an IMG container: a small disk image of a header, an allocation table (FAT) and the blocks of the
// sub-files. The sub-files that share a name form one sub-map.
#pragma once

#include <cstddef>
#include <string_view>

namespace img {

constexpr size_t kSectorSize = 512;  // Of the header, and of each FAT entry.

// The header.
constexpr size_t kUpdateDateAt = 0x0A;
constexpr size_t kSignatureAt = 0x10;
constexpr std::string_view kSignature = "DSKIMG";
constexpr size_t kDescriptionAt = 0x49;
constexpr size_t kDescriptionSize = 20;
constexpr size_t kBlockExponentsAt = 0x61;
constexpr size_t kMoreDescriptionAt = 0x65;
constexpr size_t kMoreDescriptionSize = 30;

// The header and the FAT count as a nameless file, whose entry comes first: its size is where the data begin.
constexpr size_t kHeaderEntryAt = 0x400;
constexpr size_t kDataOffsetAt = 0x40C;
constexpr size_t kFatAt = 0x600;

// A FAT entry.
constexpr char kEntryInUse = 1;
constexpr size_t kNameSize = 8;
constexpr size_t kTypeSize = 3;
constexpr size_t kEntryPartAt = 17;
constexpr size_t kEntryBlocksAt = 32;
constexpr size_t kBlocksPerEntry = 240;

}  // namespace img
