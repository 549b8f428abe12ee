// Holux and ALAN receivers keep their data in images of a fixed size. What the images of tracks and of waypoints share.
#pragma once

#include "core/byte_reader.h"
#include "core/coordinates.h"
#include "core/file_writer.h"
#include "core/numeric.h"

namespace holux {

constexpr double kUnitsPerDegree = 36000;

struct magic_t {
    uint32_t offset;
    uint32_t value;

    // Those of the older receivers have two bytes.
    uint32_t Size() const { return value > UINT16_MAX ? 4 : 2; }
    bool IsIn(std::string_view data) const {
        byte_reader_t in = byte_reader_t(data).At(offset);
        return (Size() == 4 ? in.U32() : in.U16()) == value;
    }
};

// The south is positive.
inline point_t ReadPosition(byte_reader_t& in) {
    const auto longitude = static_cast<float>(in.I32() / kUnitsPerDegree);
    return {longitude, static_cast<float>(0 - in.I32() / kUnitsPerDegree)};
}

inline void WritePosition(CFileWriter& out, point_t position) {
    out.PutU32(RoundToInt(position.x * kUnitsPerDegree));
    out.PutU32(0u - RoundToInt(position.y * kUnitsPerDegree));
}

// An image being put together, in any order. It starts as zeros.
class image_builder_t {
public:
    explicit image_builder_t(size_t size) { writer_.WriteRepeat(size, 0); }

    CFileWriter& At(size_t offset) {
        writer_.Seek(static_cast<uint32_t>(offset));
        return writer_;
    }
    void Put(magic_t magic) {
        if (magic.Size() == 4)
            At(magic.offset).PutU32(magic.value);
        else
            At(magic.offset).PutU16(static_cast<uint16_t>(magic.value));
    }
    void WriteTo(CFileWriter& out) {
        writer_.Flush();
        out.Write(bytes_.Bytes());
    }

private:
    CMemoryOutput bytes_;
    CFileWriter writer_{bytes_};
};

// The loader or exporter of one of a family's formats.
template <typename Base, auto kFormat>
struct CFormat : Base {
    CFormat() : Base(kFormat) {}
};

}  // namespace holux
