#include "raster/codecs/picture_exporters.h"

#include "core/file_writer.h"
#include "core/message_boxes.h"
#include "raster/codecs/bmp_format.h"
#include "raster/codecs/map_pictures.h"

namespace {

constexpr uint16_t kBitsPerPixel = 24;
constexpr uint32_t kPixelsPerMetre = 4000;
constexpr uint64_t kMaxBandBytes = 16000000;

bool Fail(const char* message) {
    ShowErrorBox("%s", message);
    return false;
}

void WriteBmpHeaders(CFileWriter& out, const pixel_rect_t& pixels, uint64_t pixel_bytes) {
    out.Write(kBmpSignature);
    out.PutU32(static_cast<uint32_t>(kBmpHeadersSize + pixel_bytes));
    out.PutU32(0);  // Reserved.
    out.PutU32(kBmpHeadersSize);

    out.PutU32(kBmpInfoHeaderSize);
    out.PutU32(pixels.width);
    out.PutU32(pixels.height);
    out.PutU16(1);  // Planes.
    out.PutU16(kBitsPerPixel);
    out.PutU32(0);  // No compression,
    out.PutU32(0);  // which lets the size of the pixels go unsaid.
    out.PutU32(kPixelsPerMetre);
    out.PutU32(kPixelsPerMetre);
    out.PutU32(0);  // No palette,
    out.PutU32(0);  // nor any important colours in it.
}

void WriteRowsBottomUp(CFileWriter& out, const CImageBuffer& band) {
    std::string row(static_cast<size_t>(BmpRowSize(band.Width(), kBitsPerPixel)), '\0');
    for (int y = band.Height() - 1; y >= 0; --y) {
        char* next = row.data();
        for (const color_pixel_t pixel : band.Row<color_pixel_t>(y)) {
            *next++ = static_cast<char>(pixel.blue);
            *next++ = static_cast<char>(pixel.green);
            *next++ = static_cast<char>(pixel.red);
        }
        out.Write(row);
    }
}

}  // namespace

bool CBmpExport::Export(map_t& map, const std::string& path, const export_frame_t& frame, progress_range_t progress) {
    const int height = frame.pixels.height;
    const uint64_t pixel_bytes = BmpRowSize(frame.pixels.width, kBitsPerPixel) * height;
    if (pixel_bytes > UINT32_MAX &&
        !AskYesNo("The BMP files over 4 GB may be not readable in most of software.\nDo you want to continue?"))
        return false;
    const uint64_t rendered_bytes = uint64_t{sizeof(color_pixel_t)} * frame.pixels.width * height;
    const auto band_height = static_cast<int>(height / (rendered_bytes / kMaxBandBytes + 1));
    if (band_height == 0)
        return Fail("The export area width (in pixels) is too huge.");
    CAtomicFile file(path);
    if (!file.IsOpen())
        return Fail("Can't create bitmap file!");

    CFileWriter out(file);
    WriteBmpHeaders(out, frame.pixels, pixel_bytes);
    for (int done = 0; done < height && !out.Failed(); done += band_height) {
        const int rows = std::min(band_height, height - done);
        const progress_range_t rendering{progress.PercentAt(done, height), progress.PercentAt(done + rows / 2, height)};
        const std::unique_ptr<CImageBuffer> band = RenderMapBand(map, frame, height - done - rows, rows, rendering);
        if (!band)
            return Fail("Not enough free video memory!");
        WriteRowsBottomUp(out, *band);
        progress.Report(done + rows, height);
    }
    return out.Finish() && CommitOrReport(file);
}

bool CEmfExport::Export(map_t& map, const std::string& path, const export_frame_t& frame, progress_range_t progress) {
    CAtomicFile file(path);
    const std::optional<std::string> bytes = file.IsOpen() ? RenderMapMetafile(map, frame, progress) : std::nullopt;
    if (!bytes)
        return Fail("Can't create emf file!");
    if (bytes->empty() || !file.Write(*bytes))
        return Fail("Error writing emf file!");
    return CommitOrReport(file);
}
