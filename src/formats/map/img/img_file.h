// What the readers of an IMG container's sub-files share. Their reads are bounded by the end of the whole image, not by
// the sizes in the FAT, and whatever reaches beyond it counts as absent.
#pragma once

#include "core/byte_reader.h"
#include "core/file_ref.h"
#include "formats/map/read_budget.h"

struct img_file_t {
    byte_reader_t image;
    file_ref_t& source;
    read_budget_t budget;
};

// The bits of a 3-byte field that hold an offset; the two above them are flags.
constexpr uint32_t kImgOffsetMask = 0x3FFFFF;

// Offsets are stored divided by a power of two. One that would overflow lies beyond every file.
inline uint64_t ScaleImgOffset(uint32_t offset, unsigned shift) {
    return uint64_t{offset} << (shift < 32 ? shift : 32);
}

// The header of a sub-file. Its offsets count from its own start.
class img_header_t {
public:
    img_header_t(img_file_t& file, uint32_t start) : file_(file), start_(start) {}

    int32_t Start() const { return static_cast<int32_t>(start_); }
    byte_reader_t At(uint64_t offset) const { return file_.image.At(start_ + offset); }
    int Length() const { return At(0).U16(); }
    bool HasSignature(std::string_view signature) const { return At(2).Bytes(signature.size()) == signature; }

    // A table's field holds its offset and its size.
    uint64_t TableStart(size_t field) const { return start_ + At(field).U32(); }
    uint32_t TableSize(size_t field) const { return At(field + 4).U32(); }
    std::string_view TableBytes(size_t field) const {
        const std::string_view bytes = file_.image.At(TableStart(field)).Bytes(TableSize(field));
        return file_.budget.Spend(bytes.size()) ? bytes : "";
    }
    byte_reader_t Table(size_t field) const { return byte_reader_t(TableBytes(field)); }

    // Up to its NUL, or the end of the image.
    std::string TextAt(uint64_t offset) const {
        byte_reader_t in = At(offset);
        const std::string_view text = in.FixedString(in.Remaining());
        return std::string(file_.budget.Spend(text.size()) ? text : "");
    }

private:
    img_file_t& file_;
    uint64_t start_;
};
