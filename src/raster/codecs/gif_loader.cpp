#include "raster/codecs/gif_loader.h"

#include <algorithm>
#include <vector>

#include "core/byte_reader.h"
#include "raster/codecs/lzw_table.h"

namespace {

constexpr std::string_view kSignature = "GIF";
constexpr size_t kScreenSizePosition = 6;
constexpr size_t kScreenFlagsPosition = 10;
constexpr size_t kHeaderSize = 13;

constexpr uint8_t kExtensionMark = '!';
constexpr uint8_t kImageMark = ',';
enum extension_label_t { kPlainText = 0x01, kGraphicControl = 0xF9, kApplication = 0xFF };
// Of the extensions' fixed fields, with their length byte.
constexpr size_t kPlainTextSize = 13;
constexpr size_t kGraphicControlSize = 6;
constexpr size_t kApplicationSize = 12;

enum flag_t { kPaletteSizeMask = 0x07, kInterlaced = 0x40, kHasPalette = 0x80 };

constexpr int kMinRootBits = 2;
constexpr int kMaxRootBits = 8;
// No code stands for more pixels than the table has entries, and those that come near take more than a byte.
constexpr uint64_t kMaxPixelsPerByte = 4096;

using palette_t = std::vector<color_pixel_t>;

// Leaves the palette alone when the flags announce none.
void ReadPalette(byte_reader_t& in, uint8_t flags, palette_t& palette) {
    if (!(flags & kHasPalette))
        return;
    palette.resize(size_t{2} << (flags & kPaletteSizeMask));
    for (color_pixel_t& color : palette) {
        color.red = in.U8();
        color.green = in.U8();
        color.blue = in.U8();
        color.alpha = kOpaque;
    }
}

void SkipExtension(byte_reader_t& in) {
    switch (in.U8()) {
        case kGraphicControl: return in.Skip(kGraphicControlSize);
        case kPlainText: in.Skip(kPlainTextSize); break;
        case kApplication: in.Skip(kApplicationSize); break;
    }
    while (const uint8_t length = in.U8())
        in.Skip(length);
}

bool SkipToFirstImage(byte_reader_t& in) {
    while (!in.AtEnd()) {
        const uint8_t mark = in.U8();
        if (mark == kImageMark)
            return true;
        if (mark == kExtensionMark)
            SkipExtension(in);
    }
    return false;
}

// The picture's rows in the order in which the file holds them.
std::vector<int> RowOrder(int height, bool interlaced) {
    std::vector<int> rows;
    const auto add_pass = [&](int first, int step) {
        for (int row = first; row < height; row += step)
            rows.push_back(row);
    };
    if (!interlaced) {
        add_pass(0, 1);
        return rows;
    }
    add_pass(0, 8);
    for (const int step : {8, 4, 2})
        add_pass(step / 2, step);
    return rows;
}

// Turns the stream of palette indexes into the picture.
class row_writer_t {
public:
    row_writer_t(int width, int height, bool interlaced, palette_t palette, progress_range_t progress)
        : picture_(std::make_unique<CImageBuffer>(width, height, FormatFor(palette))),
          palette_(std::move(palette)),
          rows_(RowOrder(height, interlaced)),
          progress_(progress) {
        palette_.resize(1 << kMaxRootBits, kWhite);
    }

    // What goes beyond the last row is dropped.
    void Put(std::span<const uint8_t> indexes) {
        for (const uint8_t index : indexes)
            Put(palette_[index]);
    }

    // The pixels that have received nothing become white.
    std::unique_ptr<CImageBuffer> Finish() {
        while (done_ < rows_.size())
            Put(kWhite);
        return std::move(picture_);
    }

private:
    static constexpr color_pixel_t kWhite{255, 255, 255, kOpaque};

    static pixel_format_t FormatFor(const palette_t& palette) {
        const auto is_grey = [](color_pixel_t color) { return color.red == color.green && color.red == color.blue; };
        return std::ranges::all_of(palette, is_grey) ? pixel_format_t::kGrey : pixel_format_t::kColor;
    }

    void Put(color_pixel_t color) {
        if (done_ == rows_.size())
            return;
        if (picture_->Is32Bit())
            picture_->Row<color_pixel_t>(rows_[done_])[column_] = color;
        else
            picture_->Row<grey_pixel_t>(rows_[done_])[column_] = {color.red, kOpaque};
        if (++column_ == picture_->Width()) {
            column_ = 0;
            progress_.Report(++done_, rows_.size());
        }
    }

    std::unique_ptr<CImageBuffer> picture_;
    palette_t palette_;
    std::vector<int> rows_;
    progress_range_t progress_;
    size_t done_ = 0;
    int column_ = 0;
};

// Codes are packed from the low bits up, across blocks that each begin with their length.
class code_reader_t {
public:
    explicit code_reader_t(byte_reader_t in) : in_(in) {}

    std::optional<unsigned> Read(int width) {
        for (; bit_count_ < width; bit_count_ += 8) {
            if (block_.AtEnd())
                block_ = in_.Take(in_.U8());
            if (block_.AtEnd())
                return std::nullopt;
            bits_ |= unsigned{block_.U8()} << bit_count_;
        }
        const unsigned code = bits_ & ((1u << width) - 1);
        bits_ >>= width;
        bit_count_ -= width;
        return code;
    }
    int FilePosition() const { return static_cast<int>(in_.Position() - block_.Remaining()); }

private:
    byte_reader_t in_;
    byte_reader_t block_;
    unsigned bits_ = 0;
    int bit_count_ = 0;
};

bool Decompress(byte_reader_t in, row_writer_t& out) {
    const int root_bits = in.U8();
    if (in.Failed())
        return false;
    if (root_bits < kMinRootBits || root_bits > kMaxRootBits)
        return RefusePicture("Bad start bits count: %d", root_bits);
    CLzwTable table(root_bits);
    code_reader_t codes(in);
    while (!g_CancelFlag) {
        const auto code = codes.Read(std::min<int>(std::bit_width(table.NextCode()), CLzwTable::kMaxCodeBits));
        if (!code || code == table.EndCode())
            return code.has_value();
        if (code == table.ClearCode()) {
            table.Clear();
            continue;
        }
        if (code > table.NextCode())
            return RefusePicture("Bad code: %d in position: %d", static_cast<int>(*code), codes.FilePosition());
        const std::span<const uint8_t> indexes = table.Decode(*code);
        if (indexes.empty())
            return RefusePicture("Bad first code (-1) in position: %d", codes.FilePosition());
        out.Put(indexes);
    }
    return false;
}

}  // namespace

bool CGifLoader::Probe(std::string_view data) const {
    byte_reader_t in = byte_reader_t(data).At(kScreenSizePosition);
    return data.size() >= kHeaderSize && data.starts_with(kSignature) && in.U16() != 0 && in.U16() != 0;
}

std::unique_ptr<CImageBuffer> CGifLoader::Load(std::string_view data, progress_range_t progress) {
    if (!Probe(data))
        return nullptr;
    byte_reader_t in = byte_reader_t(data).At(kHeaderSize);
    palette_t palette;
    ReadPalette(in, in.At(kScreenFlagsPosition).U8(), palette);
    if (!SkipToFirstImage(in))
        return nullptr;

    in.Skip(2 * sizeof(uint16_t));  // Its place on the screen.
    const int width = in.U16();
    const int height = in.U16();
    const uint8_t flags = in.U8();
    ReadPalette(in, flags, palette);
    if (in.Failed() || width == 0 || height == 0)
        return nullptr;
    if (palette.empty()) {
        RefusePicture("No palette detected");
        return nullptr;
    }
    // What a file lacks of its picture is left white, but a few bytes may not claim gigabytes that way.
    if (static_cast<uint64_t>(width) * height > data.size() * kMaxPixelsPerByte) {
        RefusePicture("Not enough data for an image of %d x %d pixels", width, height);
        return nullptr;
    }
    row_writer_t rows(width, height, flags & kInterlaced, std::move(palette), progress);
    return Decompress(in, rows) ? rows.Finish() : nullptr;
}
