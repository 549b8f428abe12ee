#include "raster/codecs/tiff_loader.h"

#include <algorithm>

#include "raster/codecs/lzw_table.h"
#include "raster/codecs/tiff_colors.h"

namespace {

constexpr uint32_t kUncompressed = 1;
constexpr uint32_t kLzw = 5;
constexpr uint32_t kNoPredictor = 1;
constexpr uint32_t kDifferencing = 2;

constexpr uint64_t kMaxStripSize = INT32_MAX;
// No code is shorter than a byte, and none stands for more bytes than this.
constexpr uint64_t kMaxLzwExpansion = 1 << CLzwTable::kMaxCodeBits;

// Fills all of `out`, or fails. Codes are packed from the high bits down, and grow one entry before they must.
bool DecompressLzw(std::string_view strip, std::string& out) {
    CLzwTable table(8);
    byte_reader_t in(strip);
    uint32_t bits = 0;
    int bit_count = 0;
    for (size_t filled = 0; filled < out.size();) {
        const int width = std::bit_width(table.NextCode() + 1);
        if (width > CLzwTable::kMaxCodeBits)
            return RefusePicture("Bits counter overflow: %d bit codes are not supported", width);
        for (; bit_count < width; bit_count += 8)
            bits = bits << 8 | in.U8();
        bit_count -= width;
        const unsigned code = bits >> bit_count & ((1u << width) - 1);
        if (in.Failed() || code == table.EndCode() || g_CancelFlag)
            return false;
        if (code == table.ClearCode()) {
            table.Clear();
            continue;
        }
        const std::span<const uint8_t> bytes = table.Decode(code);
        if (bytes.empty()) {
            return RefusePicture("DecompressLzw internal error (%s) occured",
                                 code > table.NextCode() ? "Wrong decoded string length" : "Bogus LZW encoding loop");
        }
        const size_t count = std::min(bytes.size(), out.size() - filled);
        std::copy_n(bytes.begin(), count, out.data() + filled);
        filled += count;
    }
    return true;
}

// Where one sample lies in the rows of its plane; all in bits.
struct sample_place_t {
    uint64_t first;
    uint32_t stride;
    uint32_t size;
};

void UnpackSamples(std::string_view row, sample_place_t place, std::endian order, std::vector<uint16_t>& values) {
    uint64_t bit = place.first;
    for (uint16_t& value : values) {
        const auto at = static_cast<size_t>(bit / 8);
        const unsigned first = static_cast<uint8_t>(row[at]);
        const unsigned second = bit % 8 + place.size > 8 ? static_cast<uint8_t>(row[at + 1]) : 0;
        if (place.size == 16)
            value = static_cast<uint16_t>(order == std::endian::big ? first << 8 | second : second << 8 | first);
        else
            value = static_cast<uint16_t>((first << 8 | second) << bit % 8) >> (16 - place.size);
        bit += place.stride;
    }
}

void UndoDifferencing(std::vector<uint16_t>& values, uint32_t bits) {
    const unsigned mask = (1u << bits) - 1;
    for (size_t x = 1; x < values.size(); ++x)
        values[x] = static_cast<uint16_t>((values[x] + values[x - 1]) & mask);
}

class strip_reader_t {
public:
    strip_reader_t(const tiff_layout_t& layout, std::string_view data, std::endian order)
        : layout_(layout), file_(data), order_(order), planes_(layout.PlaneCount()), unpacked_(planes_.size()) {
        for (size_t plane = 0; plane < planes_.size(); ++plane)
            row_sizes_.push_back(layout.RowSize(plane));
        uint64_t first = 0;
        for (size_t sample = 0; sample < layout.color_samples; ++sample) {
            places_.push_back({layout.planar ? 0 : first, layout.PixelBits(sample), layout.bits[sample]});
            first += layout.bits[sample];
        }
    }

    bool ReadCompression(CTiffDirectory& directory) {
        if (layout_.compression == kUncompressed)
            return true;
        if (layout_.compression != kLzw)
            return RefusePicture("Decompression %d is not yet implemented", static_cast<int>(layout_.compression));
        const uint32_t predictor = directory.Value(tiff_tag_t::kPredictor).value_or(kNoPredictor);
        differenced_ = predictor == kDifferencing;
        if (!differenced_ && predictor != kNoPredictor)
            return RefusePicture("Unknown predictor flag state %d", static_cast<int>(predictor));
        for (int sample = 0; differenced_ && sample < std::ssize(layout_.bits); ++sample) {
            if (const auto bits = static_cast<int>(layout_.bits[sample]); bits != 8 && bits != 16)
                return RefusePicture("Bad bits/pixel (%d) of the %d plane for the LZW prediction", bits, sample);
        }
        return true;
    }

    // Asked before anything is allocated for the picture, whose size may be a lie.
    bool FileHoldsAllStrips() const {
        const uint64_t expansion = layout_.compression == kLzw ? kMaxLzwExpansion : 1;
        for (size_t plane = 0; plane < planes_.size(); ++plane) {
            if (row_sizes_[plane] > kMaxStripSize / layout_.rows_per_strip)
                return false;
            for (uint32_t strip = 0; strip < layout_.strips_per_plane; ++strip) {
                if (StoredBytes(plane, strip).size() * expansion < PlainSize(plane, strip))
                    return false;
            }
        }
        return true;
    }

    bool Decode(const CTifRawDecoder& decoder, CImageBuffer& picture, progress_range_t progress) {
        sample_rows_t samples(places_.size(), std::vector<uint16_t>(layout_.width));
        for (uint32_t y = 0; y < layout_.height; ++y) {
            const uint32_t row = y % layout_.rows_per_strip;
            if (g_CancelFlag || (row == 0 && !BeginStrip(y / layout_.rows_per_strip)))
                return false;
            for (size_t sample = 0; sample < samples.size(); ++sample) {
                const size_t plane = layout_.planar ? sample : 0;
                const auto row_start = static_cast<size_t>(row * row_sizes_[plane]);
                UnpackSamples(planes_[plane].substr(row_start), places_[sample], order_, samples[sample]);
                if (differenced_)
                    UndoDifferencing(samples[sample], places_[sample].size);
            }
            decoder.DecodeRow(samples, picture, static_cast<int>(y));
            progress.Report(y + 1, layout_.height);
        }
        return true;
    }

private:
    uint64_t PlainSize(size_t plane, uint32_t strip) const { return row_sizes_[plane] * layout_.RowsInStrip(strip); }

    // Empty when the strip reaches beyond the file.
    std::string_view StoredBytes(size_t plane, uint32_t strip) const {
        const size_t index = plane * layout_.strips_per_plane + strip;
        const uint64_t size = layout_.compression == kLzw ? layout_.strip_sizes[index] : PlainSize(plane, strip);
        return file_.At(layout_.strip_offsets[index]).Bytes(size);
    }

    bool BeginStrip(uint32_t strip) {
        for (size_t plane = 0; plane < planes_.size(); ++plane) {
            planes_[plane] = StoredBytes(plane, strip);
            if (layout_.compression != kLzw)
                continue;
            unpacked_[plane].resize(static_cast<size_t>(PlainSize(plane, strip)));
            if (!DecompressLzw(planes_[plane], unpacked_[plane]))
                return false;
            planes_[plane] = unpacked_[plane];
        }
        return true;
    }

    const tiff_layout_t& layout_;
    byte_reader_t file_;
    std::endian order_;
    bool differenced_ = false;
    std::vector<uint64_t> row_sizes_;
    std::vector<sample_place_t> places_;
    // The rows of the current strip, in the file or in `unpacked_`.
    std::vector<std::string_view> planes_;
    std::vector<std::string> unpacked_;
};

}  // namespace

bool CTifLoader::Probe(std::string_view data) const {
    return TiffByteOrder(data).has_value();
}

std::unique_ptr<CImageBuffer> CTifLoader::Load(std::string_view data, progress_range_t progress) {
    std::optional<CTiffDirectory> directory = CTiffDirectory::OfMainPicture(data);
    tiff_layout_t layout;
    if (!directory || !layout.Read(*directory))
        return nullptr;
    const std::unique_ptr<CTifRawDecoder> decoder = MakeTiffDecoder(layout, *directory);
    if (!decoder)
        return nullptr;
    strip_reader_t strips(layout, data, *TiffByteOrder(data));
    if (!strips.ReadCompression(*directory) || directory->IsDamaged() || !strips.FileHoldsAllStrips())
        return nullptr;
    auto picture = std::make_unique<CImageBuffer>(layout.width, layout.height,
                                                  layout.IsGrey() ? pixel_format_t::kGrey : pixel_format_t::kColor);
    return strips.Decode(*decoder, *picture, progress) ? std::move(picture) : nullptr;
}
