// The tags that describe one picture of a TIFF file.
#pragma once

#include <optional>
#include <vector>

#include "core/byte_reader.h"

enum class tiff_tag_t : uint16_t {
    kNewSubfileType = 254,
    kSubfileType = 255,
    kImageWidth = 256,
    kImageLength = 257,
    kBitsPerSample = 258,
    kCompression = 259,
    kPhotometric = 262,
    kStripOffsets = 273,
    kOrientation = 274,
    kSamplesPerPixel = 277,
    kRowsPerStrip = 278,
    kStripByteCounts = 279,
    kPlanarConfiguration = 284,
    kPredictor = 317,
    kColorMap = 320,
    kInkSet = 332,
    kNumberOfInks = 334,
    kDotRange = 336,
};

enum class tiff_type_t : uint16_t { kAny = 0, kByte = 1, kShort = 3, kLong = 4 };

// Nothing when the bytes do not begin like a TIFF file.
std::optional<std::endian> TiffByteOrder(std::string_view data);

class CTiffDirectory {
public:
    // That of the last picture that is neither a reduced copy nor a mask; failing that, the first. Nothing when the
    // chain of directories is empty, leaves the file or loops.
    static std::optional<CTiffDirectory> OfMainPicture(std::string_view data);

    // Some tag that was asked for has its values beyond the end of the file.
    bool IsDamaged() const { return damaged_; }

    // Nothing unless the tag is there, with integers of that type.
    std::optional<std::vector<uint32_t>> Values(tiff_tag_t tag, tiff_type_t type);
    // Nothing unless there are exactly so many.
    std::optional<std::vector<uint32_t>> Values(tiff_tag_t tag, tiff_type_t type, uint64_t count);
    std::optional<uint32_t> Value(tiff_tag_t tag, tiff_type_t type = tiff_type_t::kShort);

private:
    struct entry_t {
        size_t value_size;
        uint32_t count;
        byte_reader_t field;  // The values if they fit into it, else their position.
    };

    CTiffDirectory(byte_reader_t file, byte_reader_t entries) : file_(file), entries_(entries) {}
    bool IsSidePicture();
    std::optional<entry_t> Find(tiff_tag_t tag, tiff_type_t type) const;
    std::optional<std::vector<uint32_t>> Read(entry_t entry);

    byte_reader_t file_;
    byte_reader_t entries_;
    bool damaged_ = false;
};
