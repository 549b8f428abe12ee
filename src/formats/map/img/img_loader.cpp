#include "formats/map/img/img_loader.h"

#include "core/map_merge.h"
#include "core/text_scan.h"
#include "core/types/type_set.h"
#include "formats/map/img/img_container.h"
#include "formats/map/img/img_submap.h"

namespace {

using namespace img;

constexpr size_t kRgnPrefixSize = 60;
constexpr int kLastShortYearAfter2000 = 90;

using submaps_t = std::map<fstring, img_submap_t>;

uint8_t XorKey(std::string_view data) {
    return static_cast<uint8_t>(byte_reader_t(data).At(kSignatureAt).U8() ^ kSignature.front());
}

std::string Unmasked(std::string_view bytes, uint8_t key) {
    std::string plain(bytes);
    for (char& byte : plain)
        byte = static_cast<char>(byte ^ key);
    return plain;
}

std::string_view WithoutRgnPrefix(std::string_view data) {
    return data.substr(std::min(kRgnPrefixSize, data.size()));
}

std::string ReadDescription(const byte_reader_t& image) {
    return std::string(TrimRight(image.At(kDescriptionAt).FixedString(kDescriptionSize)))
        .append(TrimRight(image.At(kMoreDescriptionAt).FixedString(kMoreDescriptionSize)));
}

// The size is a 16-bit value: a larger one is 0.
uint32_t ReadBlockSize(const byte_reader_t& image) {
    const int exponent = image.At(kBlockExponentsAt).U8() + image.At(kBlockExponentsAt + 1).U8();
    return exponent < 16 ? 1u << exponent : 0;
}

void LogUpdateDate(const byte_reader_t& image) {
    byte_reader_t in = image.At(kUpdateDateAt);
    const int month = in.U8();
    const int year = in.U8();
    LogMessage("* Updated:\t%02d/%02d", year + (year > kLastShortYearAfter2000 ? 1900 : 2000), month);
}

// Where the FAT ends; 0 in a file too short to say.
size_t FindDataOffset(const byte_reader_t& image) {
    byte_reader_t field = image.At(kDataOffsetAt);
    if (const uint32_t offset = field.U32(); offset != 0 || field.Failed())
        return offset;
    LogWarning("No data offset field.");
    size_t offset = kFatAt;
    for (const int flag : {0, int{kEntryInUse}}) {
        while (offset < image.Size() && image.At(offset).U8() == flag)
            offset += kSectorSize;
    }
    return offset;
}

img_extent_t* FindSlot(img_submap_t& submap, std::string_view type) {
    const std::pair<std::string_view, img_extent_t*> slots[] = {
        {"RGN", &submap.rgn}, {"TRE", &submap.tre}, {"LBL", &submap.lbl}, {"NET", &submap.net}, {"NOD", &submap.nod}};
    for (const auto& [slot_type, slot] : slots) {
        if (slot_type == type)
            return slot;
    }
    return nullptr;
}

// The blocks of a sub-file are taken to be contiguous, so its first entry tells all.
submaps_t ReadFat(const byte_reader_t& image, size_t data_offset, uint32_t block_size, map_t& map) {
    submaps_t submaps;
    for (size_t at = kFatAt; at + kSectorSize <= data_offset; at += kSectorSize) {
        byte_reader_t entry = image.At(at).Take(kSectorSize);
        if (entry.U8() != kEntryInUse || entry.At(kEntryPartAt).U8() != 0)
            continue;
        const fstring name = entry.FixedString(kNameSize);
        const fstring type = entry.FixedString(kTypeSize);
        if (name == "        " && type == "   ")
            continue;
        if (map.header.ID.IsEmpty())
            map.header.ID = name;
        const img_extent_t extent{block_size * entry.At(kEntryBlocksAt).U16(), entry.U32()};
        if (uint64_t{extent.offset} + extent.size > image.Size())
            LogWarning("The file is damaged: header refers to data out of file end.");
        if (img_extent_t* slot = FindSlot(submaps[name], type))
            *slot = extent;
        else
            LogMessage("* Defined: \t%s.%s", name.CStr(), type.CStr());
    }
    return submaps;
}

void StartMap(map_t& map, const fstring& description) {
    map.type_set = &g_GarminTypeSet;
    map.header.Elevation = kFeet;
    map.header.Transparent = true;
    map.header.Name = description;
}

void LogSubmap(const fstring& name, const img_submap_t& submap) {
    LogMessage("*** Loading sub-map: '%s' ...", name.CStr());
    if (submap.net.offset != 0)
        LogMessage("* Defined: \tNET");
    if (submap.nod.offset != 0)
        LogMessage("* Defined: \tNOD");
}

load_result_t LoadSubmaps(img_file_t& file, const submaps_t& submaps, size_t data_offset, map_t& map) {
    std::vector<map_t> parts;
    parts.reserve(submaps.size());
    bool any_read = false;
    for (const auto& [name, submap] : submaps) {
        if (submap.rgn.offset == 0 || submap.tre.offset == 0 || submap.lbl.offset == 0) {
            LogWarningAt(kFatAt, "Sub-map %s is not complete.", name.CStr());
            continue;
        }
        LogSubmap(name, submap);
        const progress_range_t progress = kLoaderProgress.Step(parts.size(), submaps.size());
        map_t& part = parts.emplace_back();
        StartMap(part, map.header.Name);
        part.no_header = false;
        part.header_end = static_cast<int32_t>(data_offset);
        part.header.ID = name;
        const load_result_t result = LoadImgSubmap(file, submap, progress, part);
        if (result == load_result_t::kInterrupted)
            return result;
        any_read = any_read || result == load_result_t::kLoaded;
    }
    if (parts.empty()) {
        LogWarningAt(kFatAt, "The file does not contain any map data.");
        return load_result_t::kFailed;
    }
    MergeMaps(map, parts);
    SetProgress(kLoaderProgress.to);
    return any_read ? load_result_t::kLoaded : load_result_t::kFailed;
}

load_result_t LoadImgContainer(std::string_view data, const std::string& path, map_t& map) {
    const byte_reader_t image(data);
    SetProgress(kLoaderProgress.from);
    StartMap(map, ReadDescription(image));
    const uint32_t block_size = ReadBlockSize(image);
    LogMessage("* Block size:\t%d", static_cast<int>(block_size));
    LogUpdateDate(image);

    const size_t data_offset = FindDataOffset(image);
    if (data_offset < kFatAt + kSectorSize || data_offset >= data.size()) {
        LogWarning("The file header contains incorrect data offset field.");
        return load_result_t::kFailed;
    }
    img_file_t file{image, map.source_files.emplace_back(path, /*is_referenced=*/false), read_budget_t(data.size())};
    return LoadSubmaps(file, ReadFat(image, data_offset, block_size, map), data_offset, map);
}

}  // namespace

bool CGarminImgLoader::Probe(std::string_view data) const {
    return data.size() >= kSectorSize &&
           Unmasked(data.substr(kSignatureAt, kSignature.size()), XorKey(data)) == kSignature;
}

load_result_t CGarminImgLoader::Load(std::string_view data, const std::string& path, map_t& map) {
    const uint8_t key = XorKey(data);
    if (key == 0)
        return LoadImgContainer(data, path, map);
    LogMessage("* XOR:    \t%d", key);
    return LoadImgContainer(Unmasked(data, key), path, map);
}

bool CGarminRgnLoader::Probe(std::string_view data) const {
    return CGarminImgLoader::Probe(WithoutRgnPrefix(data));
}

load_result_t CGarminRgnLoader::Load(std::string_view data, const std::string& path, map_t& map) {
    return CGarminImgLoader::Load(WithoutRgnPrefix(data), path, map);
}
