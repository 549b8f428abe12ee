#include "formats/map/img/img_submap.h"

#include "formats/map/img/img_objects.h"

namespace {

// The LBL header.
constexpr size_t kLabelTable = 0x15;
constexpr size_t kLabelShiftAt = 0x1D;
constexpr size_t kCodingAt = 0x1E;
constexpr int kCodePageAt = 0xAA;
constexpr int kSortingTable = 0xB0;

// False, after a warning, when the labels cannot be read.
bool ReadTextCoding(const img_header_t& lbl, map_header_t& header) {
    if (!lbl.HasSignature("GARMIN LBL")) {
        LogWarningAt(lbl.Start(), "Unexpected format: LBL header is not found.");
        return false;
    }
    if (lbl.Length() > kSortingTable && lbl.TableSize(kSortingTable) != 0)
        LogMessage("* Sorting:   \t%s", lbl.TextAt(lbl.At(kSortingTable).U32()).c_str());
    if (lbl.Length() > kCodePageAt + 1)
        header.CodePage = lbl.At(kCodePageAt).U16();

    const int coding = lbl.At(kCodingAt).U8();
    switch (coding) {
        case kLabelCoding6Bit:
            header.CodePage = 0;
            LogMessage("* Text coding:\t6 bit");
            break;
        case kLabelCoding8Bit: LogMessage("* Text coding:\t8 bit"); break;
        case kLabelCodingMultiByte: LogMessage("* Text coding:\t16 bit"); break;
        default: LogWarning("%d-bit text coding is not supported.", coding); return false;
    }
    header.LblCoding = coding;
    return true;
}

}  // namespace

load_result_t LoadImgSubmap(img_file_t& file, const img_submap_t& submap, progress_range_t progress, map_t& map) {
    const img_header_t tre(file, submap.tre.offset);
    const img_header_t lbl(file, submap.lbl.offset);
    const std::optional<img_tree_t> tree = ReadImgTree(tre, map);
    if (!tree || !ReadTextCoding(lbl, map.header))
        return load_result_t::kFailed;

    img_labels_t labels(lbl.TableBytes(kLabelTable), map.header.LblCoding == kLabelCoding6Bit,
                        lbl.At(kLabelShiftAt).U8());
    if (!labels.DecodeAll(PartOf(progress, 0, 20)))
        return load_result_t::kInterrupted;
    SetProgress(PartOf(progress, 0, 20).to);
    map.header.Copyright = ReadImgCopyright(tre, labels);
    const img_addresses_t addresses = ReadImgAddresses(lbl, labels, PartOf(progress, 20, 30), map);
    SetProgress(PartOf(progress, 20, 30).to);

    img_poi_properties_t properties(file, lbl, labels, addresses);
    return ReadImgObjects(file, submap, {*tree, labels, addresses, properties}, progress, map);
}
