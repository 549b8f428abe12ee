// The POI properties of a sub-map's LBL sub-file: a point's name, followed by its address or by what its exit offers.
#pragma once

#include "formats/map/img/img_addresses.h"

class img_poi_properties_t {
public:
    img_poi_properties_t(img_file_t& file, const img_header_t& lbl, img_labels_t& labels,
                         const img_addresses_t& addresses);

    bool Exist() const { return exist_; }
    // A reader at the record, which starts with the label field; nothing when it lies outside the image.
    std::optional<byte_reader_t> FindRecord(uint32_t stored_offset) const;
    // Gives the point what the record holds for its type.
    void ReadDetails(byte_reader_t record, rgn_t& point);

private:
    uint8_t ExpandOwnFlags(uint8_t own_flags) const;
    void ReadExit(byte_reader_t& in, rgn_t& point);
    std::string DescribeFacilities(size_t first_number);
    void ReadAddress(byte_reader_t& in, uint8_t flags, int32_t record_offset, rgn_t& point);
    std::string ReadHouseNumber(byte_reader_t& in);

    img_file_t& file_;
    img_labels_t& labels_;
    const img_addresses_t& addresses_;
    bool exist_;
    uint64_t start_;
    unsigned shift_;
    uint8_t common_flags_;
    byte_reader_t facilities_;
};
