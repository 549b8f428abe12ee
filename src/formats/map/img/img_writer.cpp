#include "formats/map/img/img_writer.h"

#include <algorithm>
#include <numeric>

#include "core/file_writer.h"
#include "formats/map/img/img_container.h"
#include "platform/time_zone.h"

namespace {

using namespace img;

constexpr size_t kChecksumAt = 0x0F;
constexpr size_t kCreationTimeAt = 0x39;
constexpr size_t kPartitionAt = 0x1BE;
constexpr size_t kBootSignatureAt = 0x1FE;
constexpr uint16_t kBootSignature = 0xAA55;

// The geometry of the pretended disk.
constexpr uint16_t kSectors = 4;
constexpr uint16_t kHeads = 16;
constexpr uint16_t kCylinders = 32;
constexpr uint16_t kDiskBlocks = kSectors * kHeads * kCylinders;
constexpr uint8_t kBlockExponent = 9;

constexpr uint8_t kHeaderEntryMark = 3;
constexpr uint16_t kNoBlock = 0xFFFF;

size_t DivideUp(size_t value, size_t unit) {
    return (value + unit - 1) / unit;
}

size_t CountBlocks(const img_subfile_t& subfile) {
    return DivideUp(subfile.data.size(), kSectorSize);
}

std::string_view Tail(std::string_view text, size_t from) {
    return text.substr(std::min(from, text.size()));
}

void PadTo(CFileWriter& out, size_t offset) {
    out.WriteRepeat(offset - out.Total(), '\0');
}

void WriteDiskHeader(CFileWriter& out, std::string_view description) {
    const calendar_time_t now = CurrentUtcTime();
    PadTo(out, kUpdateDateAt);
    out.PutU8(static_cast<uint8_t>(now.month));
    out.PutU8(static_cast<uint8_t>(now.year % 100));
    PadTo(out, kSignatureAt);
    out.PutCString(kSignature);
    out.PutU8(2);
    for (const uint16_t count : {kSectors, kHeads, kCylinders})
        out.PutU16(count);

    PadTo(out, kCreationTimeAt);
    out.PutU16(static_cast<uint16_t>(now.year));
    for (const int field : {now.month, now.day, now.hour, now.minute, now.second})
        out.PutU8(static_cast<uint8_t>(field));
    out.PutU8(kHeaderEntryAt / kSectorSize);
    out.PutFixedString("GARMIN", 8);
    out.PutFixedString(description, kDescriptionSize);
    out.PutU16(kHeads);
    out.PutU16(kSectors);
    out.PutU8(kBlockExponent);
    out.PutU8(0);
    out.PutU16(kDiskBlocks);
    out.PutFixedString(Tail(description, kDescriptionSize), kMoreDescriptionSize, ' ');

    // One partition: its status, first head, sector and cylinder; its system, last head, sector and cylinder.
    PadTo(out, kPartitionAt);
    for (const int field : {0, 0, 1, 0, 0, int{kHeads}, int{kSectors}, kCylinders - 1})
        out.PutU8(static_cast<uint8_t>(field));
    out.PutU32(0);
    out.PutU32(kDiskBlocks);
    PadTo(out, kBootSignatureAt);
    out.PutU16(kBootSignature);
}

struct fat_entry_t {
    std::string_view name;
    size_t size = 0;
    uint8_t mark = 0;
    size_t part = 0;
    size_t first_block = 0;
    size_t end_block = 0;  // Of the whole sub-file.
};

void WriteFatEntry(CFileWriter& out, const fat_entry_t& entry) {
    const size_t start = out.Total();
    out.PutU8(kEntryInUse);
    out.PutFixedString(entry.name, kNameSize, ' ');
    out.PutFixedString(Tail(entry.name, kNameSize + 1), kTypeSize, ' ');
    out.PutU32(static_cast<uint32_t>(entry.size));
    out.PutU8(entry.mark);
    out.PutU8(static_cast<uint8_t>(entry.part));
    PadTo(out, start + kEntryBlocksAt);
    for (size_t block = entry.first_block; block < entry.first_block + kBlocksPerEntry; ++block)
        out.PutU16(block < entry.end_block ? static_cast<uint16_t>(block) : kNoBlock);
}

// Without its checksum.
std::string MakeHeader(std::string_view description, std::span<const img_subfile_t> subfiles, size_t header_blocks) {
    CMemoryOutput header;
    CFileWriter out(header);
    WriteDiskHeader(out, description);
    PadTo(out, kHeaderEntryAt);
    WriteFatEntry(out, {.size = header_blocks * kSectorSize, .mark = kHeaderEntryMark, .end_block = header_blocks});
    size_t end_block = header_blocks;
    for (const img_subfile_t& subfile : subfiles) {
        fat_entry_t entry{.name = subfile.name, .size = subfile.data.size(), .first_block = end_block};
        entry.end_block = end_block += CountBlocks(subfile);
        for (; entry.first_block < end_block; entry.first_block += kBlocksPerEntry, ++entry.part, entry.size = 0)
            WriteFatEntry(out, entry);
    }
    out.Flush();
    return header.Bytes();
}

unsigned SumOfBytes(std::string_view bytes) {
    return std::accumulate(bytes.begin(), bytes.end(), 0u);
}

}  // namespace

bool WriteImgContainer(IOutput& output, std::string_view description, std::span<const img_subfile_t> subfiles) {
    size_t header_blocks = kFatAt / kSectorSize;
    for (const img_subfile_t& subfile : subfiles)
        header_blocks += DivideUp(CountBlocks(subfile), kBlocksPerEntry);
    if (header_blocks > kBlocksPerEntry)
        return false;

    std::string header = MakeHeader(description, subfiles, header_blocks);
    unsigned sum = SumOfBytes(header);
    for (const img_subfile_t& subfile : subfiles)
        sum += SumOfBytes(subfile.data);
    header[kChecksumAt] = static_cast<char>(0u - sum);

    CFileWriter out(output);
    out.Write(header);
    for (const img_subfile_t& subfile : subfiles) {
        out.Write(subfile.data);
        out.WriteRepeat(CountBlocks(subfile) * kSectorSize - subfile.data.size(), '\0');
    }
    return out.Finish();
}
