#include "formats/map/img/img_tree.h"

#include "core/numeric.h"

namespace {

// The TRE header.
constexpr int kMinHeaderLength = 0x74;
constexpr size_t kFormatAt = 0x0D;
constexpr size_t kBoundsAt = 0x15;
constexpr size_t kLevelTable = 0x21;
constexpr size_t kSubdivTable = 0x29;
constexpr size_t kCopyrightTable = 0x31;

constexpr size_t kLevelSize = 4;
constexpr size_t kMaxLevels = UINT8_MAX + 1;
constexpr int kMaxBits = 24;
constexpr uint8_t kZoomMask = 0x0F;

// The subdivisions of the finest level have no link to the next.
constexpr size_t kLeafSize = 14;
constexpr size_t kLinkSize = 2;
constexpr size_t kEndMarkSize = 4;
constexpr uint16_t kHalfWidthMask = 0x7FFF;

rect_t ReadBounds(byte_reader_t in) {
    const float north = ImgUnitsToDegrees(in.I24());
    const float east = ImgUnitsToDegrees(in.I24());
    const float south = ImgUnitsToDegrees(in.I24());
    const float west = ImgUnitsToDegrees(in.I24());
    return {west, south, east == -180 ? 180 : east, north};
}

class tree_reader_t {
public:
    explicit tree_reader_t(map_t& map) : map_(map) {}

    bool ReadLevels(byte_reader_t in) {
        const size_t count = in.Size() / kLevelSize;
        if (count > kMaxLevels)
            return false;
        map_levels_t levels(count);
        std::vector<int32_t> zooms(count);
        for (size_t level = count; level-- > 0;) {
            zooms[level] = in.U8() & kZoomMask;
            const uint8_t bits = in.U8();
            if (bits > kMaxBits)
                return false;
            levels[level] = {bits, bits};
            tree_.declared_subdivs += in.U16();
            level_ends_.push_back(tree_.declared_subdivs);
        }
        map_.levels = std::move(levels);
        map_.zooms = std::move(zooms);
        return true;
    }

    bool ReadSubdivs(byte_reader_t in) {
        const size_t branches = level_ends_.size() > 1 ? level_ends_[level_ends_.size() - 2] : 0;
        while (tree_.subdivs.size() < branches && in.Remaining() >= kLeafSize + kLinkSize) {
            ReadSubdiv(in);
            in.Skip(kLinkSize);
        }
        float squares = 0;
        float leaves = 0;
        for (; in.Remaining() > kLeafSize; ++leaves) {
            if (tree_.subdivs.size() == tree_.declared_subdivs)
                return false;
            squares += ReadSubdiv(in);
        }
        if (in.Remaining() > kEndMarkSize || in.At(in.Position() + kEndMarkSize - 1).U8() != 0)
            LogWarning("Unexpected format: last TRE group is not empty.");
        if (leaves > 0)
            map_.header.TreSize = RoundToInt(std::sqrt(squares / (2 * leaves)));
        return true;
    }

    img_tree_t Finish(const rect_t& bounds) {
        tree_.bounds = bounds;
        return std::move(tree_);
    }

private:
    // Returns the square of its half diagonal.
    float ReadSubdiv(byte_reader_t& in) {
        const auto level_end = std::ranges::upper_bound(level_ends_, tree_.subdivs.size());
        const auto level = static_cast<uint8_t>(level_ends_.end() - level_end - 1);
        tree_.subdivs.push_back({in.U24(), in.U8(), {in.I24(), in.I24()}, level, kMaxBits - map_.levels[level].bits});
        const auto half_width = static_cast<float>(in.U16() & kHalfWidthMask);
        const auto half_height = static_cast<float>(in.U16());
        return half_width * half_width + half_height * half_height;
    }

    map_t& map_;
    img_tree_t tree_;
    std::vector<size_t> level_ends_;  // The number of subdivisions up to the end of each level, in the file's order.
};

std::string WithCopyrightSigns(std::string_view label) {
    constexpr std::string_view kSignCode = "~[0x1f]";
    std::string text;
    for (size_t at; (at = label.find(kSignCode)) != label.npos; label.remove_prefix(at + kSignCode.size()))
        text.append(label.substr(0, at)).push_back('\xA9');
    return text.append(label);
}

}  // namespace

std::optional<img_tree_t> ReadImgTree(const img_header_t& tre, map_t& map) {
    if (!tre.HasSignature("GARMIN TRE")) {
        LogWarningAt(tre.Start(), "Unexpected format: TRE header is not found.");
        return std::nullopt;
    }
    if (tre.Length() < kMinHeaderLength)
        LogWarning("Unexpected size of TRE header: %d byte(s).", tre.Length());
    if (const std::string note = tre.TextAt(tre.Length()); !note.empty())
        LogMessage("* Generated:\t%s", note.c_str());
    if (const int format = tre.At(kFormatAt).U8(); format != 0)
        LogWarning("Unexpected format of TRE header: %d", format);

    tree_reader_t reader(map);
    if (!reader.ReadLevels(tre.Table(kLevelTable)) || !reader.ReadSubdivs(tre.Table(kSubdivTable))) {
        LogWarning("Unexpected data in TRE header.");
        return std::nullopt;
    }
    return reader.Finish(ReadBounds(tre.At(kBoundsAt)));
}

fstring ReadImgCopyright(const img_header_t& tre, img_labels_t& labels) {
    constexpr size_t kRecordSize = 3;
    std::string copyright;
    for (byte_reader_t in = tre.Table(kCopyrightTable); in.Remaining() >= kRecordSize;) {
        const bool is_first = in.Position() == 0;
        const std::string text = WithCopyrightSigns(labels.Find(in.U24()));
        LogMessage(is_first ? "* Copyright info:\t%s" : "* \t             \t%s", text.c_str());
        copyright += copyright.empty() ? text : '|' + text;
    }
    return copyright;
}
