// Where the points and routes of a GPX file stand in it, for the warnings that name their place. The XML parser
// tells no places, so the file's text is searched for their start tags only when a warning needs one: the reader meets
// the items of each kind in the order of the file, and the n-th that it meets is the n-th start tag of that kind there.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

enum gpx_item_kind_t { kGpxWaypoint, kGpxTrackPoint, kGpxRoutePoint, kGpxRoute, kGpxItemKinds };

class gpx_places_t {
public:
    // The whole file, in UTF-8, an 8-bit code page or UTF-16 with its byte-order mark.
    explicit gpx_places_t(std::string_view data) : data_(data) {}

    // Counts the next item of this kind that the reader meets, and gives its number.
    size_t Meet(gpx_item_kind_t kind) { return met_[kind]++; }
    // The byte offset of the start tag of that item, or kNoSourcePos when the text shows none.
    int32_t OffsetOf(gpx_item_kind_t kind, size_t number);

private:
    using offsets_t = std::array<std::vector<int32_t>, kGpxItemKinds>;

    std::string_view data_;
    std::array<size_t, kGpxItemKinds> met_ = {};
    std::optional<offsets_t> offsets_;
};

// The byte offsets of the start tags of a GPX file's items of each kind, in the order of the file: waypoints and routes
// of a "gpx" element, track points of its tracks' segments, route points of its routes. Names compare as the reader's
// do.
std::array<std::vector<int32_t>, kGpxItemKinds> FindGpxItems(std::string_view data);
