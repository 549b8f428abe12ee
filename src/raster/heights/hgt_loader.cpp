#include "raster/heights/hgt_loader.h"

#include "core/byte_reader.h"
#include "core/document.h"
#include "core/paths.h"
#include "core/text_scan.h"

namespace {

// Samples three arc-seconds apart, or one.
constexpr int kTileSides[] = {1201, 3601};
constexpr int16_t kVoid = INT16_MIN;
constexpr progress_range_t kReadingProgress{0, 20};

// 0 when no tile has that size.
int TileSide(std::string_view data) {
    for (const int side : kTileSides) {
        if (data.size() == sizeof(int16_t) * side * side)
            return side;
    }
    return 0;
}

// A hemisphere's letter and whole degrees.
std::optional<float> ParseDegrees(std::string_view text, const char* positive, const char* negative, uint32_t limit) {
    const bool is_negative = SkipKeyword(text, negative);
    const std::optional<uint32_t> degrees = is_negative || SkipKeyword(text, positive) ? ParseUInt(text) : std::nullopt;
    if (!degrees || *degrees > limit)
        return std::nullopt;
    return static_cast<float>(is_negative ? -static_cast<int>(*degrees) : static_cast<int>(*degrees));
}

// "N45E007".
std::optional<rect_t> TileBounds(std::string_view name) {
    constexpr size_t kLongitudeStart = 3;
    const auto y = ParseDegrees(name, "N", "S", 90);
    const auto x = ParseDegrees(name.substr(std::min(kLongitudeStart, name.size())), "E", "W", 180);
    return x && y ? std::optional(rect_t{*x, *y, *x + 1, *y + 1}) : std::nullopt;
}

std::shared_ptr<height_grid_t> AllocateGrid(int side) {
    try {
        return std::make_shared<height_grid_t>(height_grid_t{side, side, std::vector<float>(side * side)});
    } catch (const std::bad_alloc&) {
        LogWarning("Run out of memory when allocating the height map.");
        return nullptr;
    }
}

// False when interrupted.
bool ReadHeights(byte_reader_t in, height_grid_t& grid) {
    for (int file_row = 0; file_row < grid.height; ++file_row) {
        if (g_CancelFlag)
            return false;
        for (float& sample : std::span(grid.samples).subspan((grid.height - 1 - file_row) * grid.width, grid.width)) {
            const int16_t metres = in.I16();
            sample = metres == kVoid ? kNoHeight : metres;
            if (metres != kVoid)
                grid.range.Extend({sample, sample});
        }
        kReadingProgress.Report(file_row, grid.height);
    }
    return true;
}

// In the colours that the document will have once the tile has joined it, which saves a second rendering.
bool RenderForDocument(height_map_t& heights) {
    std::unique_lock lock(g_MapLock);
    height_range_t range = g_Map.height_range;
    const float x_scale = g_Map.x_scale;
    lock.unlock();

    const progress_range_t progress{range.IsEmpty() ? kReadingProgress.to : 50, 100};
    range.Extend(heights.Range());
    return heights.Render(range, x_scale, progress);
}

}  // namespace

bool CHgtLoader::Probe(std::string_view data) const {
    return TileSide(data) != 0;
}

load_result_t CHgtLoader::Load(std::string_view data, const std::string& path, map_t& map) {
    const std::string name(PathFileName(path));
    const std::optional<rect_t> bounds = TileBounds(name);
    if (!bounds) {
        LogWarning("Can't parse file name: '%s' to obtain base coords.", name.c_str());
        return load_result_t::kFailed;
    }
    const std::shared_ptr<height_grid_t> grid = Probe(data) ? AllocateGrid(TileSide(data)) : nullptr;
    if (!grid)
        return load_result_t::kFailed;

    SetStatusText("Reading heights...");
    if (!ReadHeights(byte_reader_t(data, std::endian::big), *grid))
        return load_result_t::kInterrupted;

    SetStatusText("Rendering image...");
    height_map_t heights;
    heights.path = path;
    heights.grid = grid;
    heights.bounds = *bounds;
    if (!RenderForDocument(heights))
        return g_CancelFlag ? load_result_t::kInterrupted : load_result_t::kFailed;
    map.height_maps.push_back(std::move(heights));
    SetProgress(100);
    return load_result_t::kLoaded;
}
