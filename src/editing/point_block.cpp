#include "editing/point_block.h"

#include <cmath>

#include "core/byte_reader.h"
#include "core/file_writer.h"

namespace {

constexpr uint32_t kPointBlockSize = 12;

}  // namespace

std::string WritePointBlock(point_t point) {
    CMemoryOutput block;
    CFileWriter out(block);
    out.PutU32(kPointBlockSize);
    out.PutF32(point.x);
    out.PutF32(point.y);
    out.Flush();
    return block.Bytes();
}

std::optional<point_t> ReadPointBlock(std::string_view block) {
    byte_reader_t in(block);
    const uint32_t size = in.U32();
    const point_t point{in.F32(), in.F32()};
    if (in.Failed() || size > block.size() || !std::isfinite(point.x) || !std::isfinite(point.y))
        return std::nullopt;
    return point;
}
