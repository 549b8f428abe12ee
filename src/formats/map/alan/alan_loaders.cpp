#include "formats/map/alan/alan_loaders.h"

#include "core/byte_reader.h"
#include "core/map_merge.h"
#include "formats/map/alan/alan_map_reader.h"

namespace {

constexpr size_t kListEntriesAt = 2;
constexpr size_t kListEntrySize = 52;
constexpr size_t kEntryOffsetAt = 48;

// A map runs from its offset to the end of the list. Empty when the entry or the map lies beyond that.
std::string_view ListedMap(std::string_view list, size_t index) {
    byte_reader_t in = byte_reader_t(list).At(kListEntriesAt + index * kListEntrySize + kEntryOffsetAt);
    in.Seek(in.U32());
    return in.Bytes(in.Remaining());
}

load_result_t LoadSingleMap(alan_format_t format, std::string_view data, const std::string& path, map_t& map) {
    read_budget_t budget(data.size());
    ReadAlanMap(format, data, map.source_files.emplace_back(path, /*is_referenced=*/false), budget, kLoaderProgress,
                map);
    return load_result_t::kLoaded;
}

}  // namespace

bool CCrdLoader::Probe(std::string_view data) const {
    return IsAlanMap(data);
}

load_result_t CCrdLoader::Load(std::string_view data, const std::string& path, map_t& map) {
    return LoadSingleMap(alan_format_t::kCrd, data, path, map);
}

load_result_t CArdLoader::Load(std::string_view data, const std::string& path, map_t& map) {
    return LoadSingleMap(alan_format_t::kArd, data, path, map);
}

bool CLstLoader::Probe(std::string_view data) const {
    return IsAlanMap(ListedMap(data, 0));
}

load_result_t CLstLoader::Load(std::string_view data, const std::string& path, map_t& map) {
    file_ref_t& file = map.source_files.emplace_back(path, /*is_referenced=*/false);
    read_budget_t budget(data.size());
    const size_t count = std::min<size_t>(byte_reader_t(data).U16(), data.size() / kListEntrySize);
    std::vector<map_t> parts;
    parts.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        if (const std::string_view crd = ListedMap(data, i); IsAlanMap(crd))
            ReadAlanMap(alan_format_t::kCrd, crd, file, budget, kLoaderProgress.Step(i, count), parts.emplace_back());
    }
    MergeMaps(map, parts);
    return load_result_t::kLoaded;
}
