// Where the points of a GPX file stand in it, for the warnings that name their place. The XML parser tells no places,
// so the file's text is searched for the start tags of points only when a warning needs one: the reader meets the
// points of each kind in the order of the file, and the n-th that it meets is the n-th start tag of that kind there.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

enum gpx_point_kind_t { kGpxWaypoint, kGpxTrackPoint, kGpxRoutePoint, kGpxPointKinds };

class gpx_places_t {
public:
    // The whole file, in UTF-8, an 8-bit code page or UTF-16 with its byte-order mark.
    explicit gpx_places_t(std::string_view data) : data_(data) {}

    // Counts the next point of this kind that the reader meets, and gives its number.
    size_t Meet(gpx_point_kind_t kind) { return met_[kind]++; }
    // The byte offset of the start tag of that point, or kNoSourcePos when the text shows none.
    int32_t OffsetOf(gpx_point_kind_t kind, size_t number);

private:
    using offsets_t = std::array<std::vector<int32_t>, kGpxPointKinds>;

    std::string_view data_;
    std::array<size_t, kGpxPointKinds> met_ = {};
    std::optional<offsets_t> offsets_;
};

// The byte offsets of the start tags of a GPX file's points of each kind, in the order of the file: waypoints of a
// "gpx" element, track points of its tracks' segments, route points of its routes. Names compare as the reader's do.
std::array<std::vector<int32_t>, kGpxPointKinds> FindGpxPoints(std::string_view data);
