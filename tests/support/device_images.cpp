#include "support/device_images.h"

#include <cstdint>
#include <map>

namespace {

struct bytes_t : std::string {
    explicit bytes_t(size_t size) : std::string(size, '\0') {}

    // Little-endian numbers of one width, one after the other.
    void Put(size_t at, size_t width, std::initializer_list<int64_t> values) {
        for (const int64_t value : values) {
            for (size_t i = 0; i < width; ++i)
                (*this)[at++] = static_cast<char>(value >> 8 * i);
        }
    }
    void Put(size_t at, const std::string& text) { replace(at, text.size(), text); }
};

struct track_places_t {
    size_t size, magic_at;
    uint32_t magic;
    size_t header, block;
};

std::string TrackImage(const track_places_t& places, bool with_speeds, bool with_times) {
    bytes_t image(places.size);
    image.Put(places.magic_at, 4, {places.magic, 0, 5 | 8 << 8 | 15 << 12, 12 << 14 | 30 << 8 | 5});
    image.Put(places.header, 2, {3, 3});
    image.Put(places.header + 4, "Утро");
    image.Put(places.header + 16, "Вода         ");
    image.Put(places.header + 32, 4, {1, 1});
    image.Put(places.block, 4, {1350000, -2007000, 1353600, -2007360, -2538000, 1206000});
    if (with_speeds)
        image.Put(places.block + 20000, 2, {0, 0, 1000, 5050, 7200, 5100});
    if (with_times) {
        image.Put(places.header + 29, 1, {2006 - 1792, 8, 5});
        image.Put(places.block + 30000, 4, {23 << 20 | 59 << 14, 23 << 20 | 59 << 14 | 59 << 8, 1 << 14 | 2 << 8 | 15});
    }
    return image;
}

struct waypoint_places_t {
    size_t size, magic_size;
    uint32_t magic;
    size_t indexes, records, record_size, date, shown;
    size_t route_magic_at;
    uint32_t route_magic;
    size_t route_indexes, route_records, route_size;
};

std::string WaypointImage(const waypoint_places_t& places) {
    bytes_t image(places.size);
    image.Put(0, places.magic_size, {places.magic});
    image.Put(places.magic_size, 2, {4});
    image.Put(places.indexes, 2, {7, 0xFFFF, 2, 9999});
    const size_t first = places.records + 7 * places.record_size;
    image.Put(first, "Ключ    Вода        ");
    image.Put(first + 20, 4, {1350000, -2007000});
    image.Put(first + places.date, 4, {2006 << 16 | 8 << 8 | 5, 12 * 3600});
    image.Put(first + places.shown, 1, {5});
    const size_t second = places.records + 2 * places.record_size;
    image.Put(second, "Pit");
    image.Put(second + 20, 4, {-2538000, 1206000});

    image.Put(places.route_magic_at, places.magic_size, {places.route_magic});
    image.Put(places.route_magic_at + places.magic_size, 2, {2});
    image.Put(places.route_indexes, 2, {777, 3});
    const size_t route = places.route_records + 3 * places.route_size;
    image.Put(route, "Way");
    image.Put(route + 20, 2, {3, 2, 9999, 7});
    return image;
}

}  // namespace

std::string DeviceImage(const std::string& format) {
    static const std::map<std::string, track_places_t> kTracks = {
        {"holux-trk", {82112, 0, 0x38CB12A2, 16 + 3 * 44, 192 + 3 * 20480}},
        {"holux-tkl", {131308, 131072, 0x6173, 131088 + 4 * 44, 85536}},
        {"alan-tlg", {131308, 131072, 0x38CB1200, 131088 + 4 * 44, 85536}},
        {"alan-trl-3cf", {2402656, 2400000, 0x38CB1300, 2400016 + 59 * 44, 59 * 40000}},
        {"alan-trl", {262512, 262144, 0x38CB1200, 262160 + 7 * 44, 226608}},
    };
    static const std::map<std::string, waypoint_places_t> kWaypoints = {
        {"holux-wpo", {25512, 4, 0x5C38A631, 8, 1508, 44, 32, 40, 23600, 0xD87F59F0, 23608, 23672, 92}},
        {"holux-wpt", {32768, 2, 0x2483, 6, 3012, 40, 28, 38, 24576, 0x1643, 24584, 24712, 92}},
        {"alan-wpr", {65534, 4, 0x5C38A600, 8, 3008, 40, 28, 38, 43008, 0xD87F5900, 43016, 43168, 332}},
        {"alan-wrt", {23420, 4, 0x5C38A600, 8, 1508, 40, 28, 38, 21508, 0xD87F5900, 21516, 21580, 92}},
    };
    if (kTracks.contains(format))
        return TrackImage(kTracks.at(format), format.starts_with("alan-trl"), format == "alan-trl-3cf");
    return WaypointImage(kWaypoints.at(format));
}
