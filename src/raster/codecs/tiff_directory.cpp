#include "raster/codecs/tiff_directory.h"

#include "core/log.h"

namespace {

constexpr size_t kHeaderSize = 8;
constexpr uint16_t kVersion = 42;
constexpr size_t kFirstDirectoryPosition = 4;
constexpr size_t kEntrySize = 12;

enum new_subfile_flag_t { kReducedCopy = 1, kTransparencyMask = 4 };
constexpr uint32_t kReducedSubfile = 2;

// 0 for a type that holds no integers.
size_t IntegerSize(tiff_type_t type) {
    constexpr auto kSignedByte = tiff_type_t{6}, kSignedShort = tiff_type_t{8}, kSignedLong = tiff_type_t{9};
    if (type == tiff_type_t::kByte || type == kSignedByte)
        return 1;
    if (type == tiff_type_t::kShort || type == kSignedShort)
        return 2;
    return type == tiff_type_t::kLong || type == kSignedLong ? 4 : 0;
}

}  // namespace

std::optional<std::endian> TiffByteOrder(std::string_view data) {
    const std::endian order = data.starts_with("MM") ? std::endian::big : std::endian::little;
    byte_reader_t in(data, order);
    const std::string_view mark = in.Bytes(2);
    if (data.size() < kHeaderSize || (mark != "MM" && mark != "II") || in.U16() != kVersion)
        return std::nullopt;
    return order;
}

std::optional<CTiffDirectory> CTiffDirectory::OfMainPicture(std::string_view data) {
    const std::optional<std::endian> order = TiffByteOrder(data);
    if (!order)
        return std::nullopt;
    const byte_reader_t file(data, *order);
    std::optional<CTiffDirectory> chosen;
    uint64_t bytes_walked = 0;
    for (uint32_t position = file.At(kFirstDirectoryPosition).U32(); position != 0;) {
        byte_reader_t in = file.At(position);
        CTiffDirectory directory(file, in.Take(in.U16() * kEntrySize));
        const uint32_t next = in.U32();
        // Directories that add up to more than the file overlap or loop.
        bytes_walked += in.Position() - position;
        if (in.Failed() || bytes_walked > data.size())
            return std::nullopt;
        if (!chosen || !directory.IsSidePicture())
            chosen = directory;
        position = next;
    }
    if (!chosen)
        LogWarning("No tags in file");
    return chosen;
}

bool CTiffDirectory::IsSidePicture() {
    return (Value(tiff_tag_t::kNewSubfileType, tiff_type_t::kAny).value_or(0) & (kReducedCopy | kTransparencyMask)) ||
           Value(tiff_tag_t::kSubfileType) == kReducedSubfile;
}

std::optional<std::vector<uint32_t>> CTiffDirectory::Values(tiff_tag_t tag, tiff_type_t type) {
    std::optional<entry_t> entry = Find(tag, type);
    return entry ? Read(*entry) : std::nullopt;
}

std::optional<std::vector<uint32_t>> CTiffDirectory::Values(tiff_tag_t tag, tiff_type_t type, uint64_t count) {
    std::optional<entry_t> entry = Find(tag, type);
    return entry && entry->count == count ? Read(*entry) : std::nullopt;
}

std::optional<uint32_t> CTiffDirectory::Value(tiff_tag_t tag, tiff_type_t type) {
    const auto values = Values(tag, type, 1);
    return values ? std::optional(values->front()) : std::nullopt;
}

std::optional<CTiffDirectory::entry_t> CTiffDirectory::Find(tiff_tag_t tag, tiff_type_t type) const {
    for (byte_reader_t entries = entries_; !entries.AtEnd();) {
        byte_reader_t in = entries.Take(kEntrySize);
        const tiff_tag_t its_tag{in.U16()};
        const tiff_type_t its_type{in.U16()};
        const uint32_t count = in.U32();
        if (its_tag == tag && (type == tiff_type_t::kAny || its_type == type))
            return entry_t{IntegerSize(its_type), count, in};
    }
    return std::nullopt;
}

std::optional<std::vector<uint32_t>> CTiffDirectory::Read(entry_t entry) {
    if (entry.value_size == 0)
        return std::nullopt;
    const uint64_t size = uint64_t{entry.count} * entry.value_size;
    byte_reader_t in = size <= sizeof(uint32_t) ? entry.field : file_.At(entry.field.U32());
    if (size > in.Remaining()) {
        damaged_ = true;
        return std::nullopt;
    }
    std::vector<uint32_t> values(entry.count);
    for (uint32_t& value : values)
        value = entry.value_size == 1 ? in.U8() : entry.value_size == 2 ? in.U16() : in.U32();
    return values;
}
