#include "formats/gpsdata/gpx/gpx_places.h"

#include <algorithm>
#include <string>

#include "core/log.h"
#include "core/text_scan.h"

namespace {

// The characters of the file by their index, whatever its width. The markup is ASCII; any other character reads as
// one that no name or markup holds.
class xml_text_t {
public:
    explicit xml_text_t(std::string_view data)
        : data_(data), width_(data.starts_with("\xFF\xFE") ? 2 : 1), size_(data.size() / width_) {}

    size_t Size() const { return size_; }
    int32_t OffsetOf(size_t index) const { return static_cast<int32_t>(index * width_); }

    char operator[](size_t index) const {
        if (width_ == 1)
            return data_[index];
        const unsigned unit = static_cast<uint8_t>(data_[2 * index]) | static_cast<uint8_t>(data_[2 * index + 1]) << 8;
        return unit < kFirstNonAscii ? static_cast<char>(unit) : '\x80';
    }

    bool Holds(size_t index, std::string_view piece) const {
        for (size_t i = 0; i < piece.size(); ++i) {
            if (index + i >= size_ || (*this)[index + i] != piece[i])
                return false;
        }
        return true;
    }

    // The index of the next piece, or the end.
    size_t Find(size_t index, std::string_view piece) const {
        while (index < size_ && !Holds(index, piece))
            ++index;
        return index;
    }
    size_t After(size_t index, std::string_view piece) const {
        return std::min(Find(index, piece) + piece.size(), size_);
    }

    // Skips a quoted value or a bracketed list, each as a whole, up to the character; the index just after it.
    size_t AfterMarkup(size_t index, char end) const {
        int depth = 0;
        for (char quote = 0; index < size_; ++index) {
            const char c = (*this)[index];
            if (quote != 0)
                quote = c == quote ? 0 : quote;
            else if (c == '"' || c == '\'')
                quote = c;
            else if (c == '[')
                ++depth;
            else if (c == ']')
                --depth;
            else if (c == end && depth <= 0)
                return index + 1;
        }
        return size_;
    }

    // The name of the tag that opens at the index.
    std::string NameAt(size_t index) const {
        std::string name;
        for (; index < size_ && !IsBlank((*this)[index]) && (*this)[index] != '/' && (*this)[index] != '>'; ++index)
            name += (*this)[index];
        return name;
    }

private:
    static constexpr unsigned kFirstNonAscii = 0x80;

    std::string_view data_;
    size_t width_;
    size_t size_;
};

// What kind of item an element of this name is inside the open elements, the outermost first.
std::optional<gpx_item_kind_t> KindOf(const std::string& name, const std::vector<std::string>& open) {
    const auto parent = [&](size_t level) -> std::string_view {
        return level < open.size() ? std::string_view(open[open.size() - 1 - level]) : std::string_view();
    };
    // The reader finds the roots by their exact name, and the rest in any case.
    if (EqualsNoCase(name, "wpt") && parent(0) == "gpx")
        return kGpxWaypoint;
    if (EqualsNoCase(name, "rte") && parent(0) == "gpx")
        return kGpxRoute;
    if (EqualsNoCase(name, "rtept") && EqualsNoCase(parent(0), "rte") && parent(1) == "gpx")
        return kGpxRoutePoint;
    if (EqualsNoCase(name, "trkpt") && EqualsNoCase(parent(0), "trkseg") && EqualsNoCase(parent(1), "trk") &&
        parent(2) == "gpx")
        return kGpxTrackPoint;
    return std::nullopt;
}

}  // namespace

std::array<std::vector<int32_t>, kGpxItemKinds> FindGpxItems(std::string_view data) {
    std::array<std::vector<int32_t>, kGpxItemKinds> offsets;
    const xml_text_t text(data);
    std::vector<std::string> open;
    for (size_t at = text.Find(0, "<"); at < text.Size(); at = text.Find(at, "<")) {
        if (text.Holds(at, "<!--")) {
            at = text.After(at, "-->");
        } else if (text.Holds(at, "<![CDATA[")) {
            at = text.After(at, "]]>");
        } else if (text.Holds(at, "<?")) {
            at = text.After(at, "?>");
        } else if (text.Holds(at, "<!")) {
            at = text.AfterMarkup(at, '>');
        } else if (text.Holds(at, "</")) {
            if (!open.empty())
                open.pop_back();
            at = text.After(at, ">");
        } else {
            std::string name = text.NameAt(at + 1);
            if (const std::optional<gpx_item_kind_t> kind = KindOf(name, open))
                offsets[*kind].push_back(text.OffsetOf(at));
            const size_t end = text.AfterMarkup(at, '>');
            if (!text.Holds(end - 2, "/>"))
                open.push_back(std::move(name));
            at = end;
        }
    }
    return offsets;
}

int32_t gpx_places_t::OffsetOf(gpx_item_kind_t kind, size_t number) {
    if (!offsets_)
        offsets_ = FindGpxItems(data_);
    const std::vector<int32_t>& found = (*offsets_)[kind];
    return number < found.size() ? found[number] : kNoSourcePos;
}
