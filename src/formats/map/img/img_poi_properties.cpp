#include "formats/map/img/img_poi_properties.h"

namespace {

// The LBL header.
constexpr size_t kPropertiesTable = 0x57;
constexpr size_t kShiftAt = 0x5F;
constexpr size_t kCommonFlagsAt = 0x60;
constexpr size_t kFacilityTable = 0x8E;

constexpr size_t kMinRecordSize = 4;
constexpr uint32_t kHasOwnFlags = 1 << 23;
enum property_t { kHouseNumber = 1, kStreet = 2, kCity = 4, kZip = 8, kPhone = 16 };

// The high byte of the type code.
constexpr int kFirstExitType = 0x20;
constexpr int kLastExitType = 0x27;
constexpr int kFirstAddressType = 0x29;
constexpr int kLastAddressType = 0x30;

constexpr uint32_t kOvernightParking = 1 << 22;
constexpr uint32_t kHasFacilities = 1 << 23;
constexpr size_t kFacilitySize = 5;
constexpr uint32_t kLastFacility = 1 << 23;

// Numbers are packed two digits to a byte, in base 11; the first and the last byte are marked.
constexpr uint8_t kNumberMark = 0x80;
constexpr uint8_t kNoDigits = 0xF8;
constexpr size_t kMaxHouseNumberSize = 6;
constexpr size_t kMaxPhoneSize = 10;

uint8_t Peek(byte_reader_t in) {
    return in.U8();
}

// A number takes as many bytes as the highest of its kind needs.
size_t ReadItemNumber(byte_reader_t& in, size_t count) {
    return count <= UINT8_MAX ? in.U8() : in.U16();
}

std::string ReadPackedNumber(byte_reader_t& in, size_t max_size) {
    constexpr std::string_view kDigits = "0123456789--";
    std::string number;
    for (size_t i = 0; i < max_size && !in.AtEnd(); ++i) {
        const uint8_t byte = in.U8();
        const size_t pair = byte & ~kNumberMark;
        number += {kDigits[pair / 11], kDigits[pair % 11]};
        if (i > 0 && (byte & kNumberMark))
            break;
    }
    number.erase(number.find_last_not_of('-') + 1);
    return number;
}

}  // namespace

img_poi_properties_t::img_poi_properties_t(img_file_t& file, const img_header_t& lbl, img_labels_t& labels,
                                           const img_addresses_t& addresses)
    : file_(file),
      labels_(labels),
      addresses_(addresses),
      exist_(lbl.TableSize(kPropertiesTable) != 0),
      start_(lbl.TableStart(kPropertiesTable)),
      shift_(lbl.At(kShiftAt).U8()),
      common_flags_(lbl.At(kCommonFlagsAt).U8()),
      facilities_(lbl.Table(kFacilityTable)) {}

std::optional<byte_reader_t> img_poi_properties_t::FindRecord(uint32_t stored_offset) const {
    const byte_reader_t record = file_.image.At(start_ + ScaleImgOffset(stored_offset, shift_));
    return record.Remaining() >= kMinRecordSize ? std::optional(record) : std::nullopt;
}

void img_poi_properties_t::ReadDetails(byte_reader_t record, rgn_t& point) {
    const auto record_offset = static_cast<int32_t>(record.Position());
    const uint8_t flags = record.U24() & kHasOwnFlags ? ExpandOwnFlags(record.U8()) : common_flags_;
    const int type = point.type_code >> 8;
    if (kFirstExitType <= type && type <= kLastExitType)
        ReadExit(record, point);
    else if (kFirstAddressType <= type && type <= kLastAddressType)
        ReadAddress(record, flags, record_offset, point);
}

// A record's own flags have one bit for each of the properties that occur in the sub-map at all.
uint8_t img_poi_properties_t::ExpandOwnFlags(uint8_t own_flags) const {
    uint8_t flags = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (common_flags_ >> bit & 1) {
            flags |= (own_flags & 1) << bit;
            own_flags >>= 1;
        }
    }
    return flags;
}

void img_poi_properties_t::ReadExit(byte_reader_t& in, rgn_t& point) {
    const uint32_t field = in.U24();
    if (const std::string_view street = labels_.FindOptional(field & kImgOffsetMask); !street.empty())
        point.GetExtra().street_desc = street;
    if (field & kOvernightParking)
        point.GetExtra().extra_text.Append("OvernightParking=1\r\n");
    if (highway_t* highway = addresses_.highways.Find(ReadItemNumber(in, addresses_.highways.size())))
        point.GetExtra().highway = highway;
    if (field & kHasFacilities)
        point.GetExtra().extra_text.Append(DescribeFacilities(ReadItemNumber(in, facilities_.Size() / kFacilitySize)));
}

std::string img_poi_properties_t::DescribeFacilities(size_t first_number) {
    constexpr const char* kDirections[] = {"N", "S", "E", "W", "I", "O", "B", ""};
    std::string lines;
    if (first_number == 0)
        return lines;
    byte_reader_t in = facilities_.At((first_number - 1) * kFacilitySize);
    for (int k = 1; in.Remaining() >= kFacilitySize && file_.budget.Spend(kFacilitySize); ++k) {
        const uint32_t field = in.U32();
        lines += Format("Exit%d=0x%x,%s,0x%x,", k, field >> 24 & 0x0F, kDirections[field >> 29], in.U8());
        lines.append(labels_.FindOptional(field & kImgOffsetMask)).append("\r\n");
        if (field & kLastFacility)
            break;
    }
    return lines;
}

void img_poi_properties_t::ReadAddress(byte_reader_t& in, uint8_t flags, int32_t record_offset, rgn_t& point) {
    const auto has = [&](property_t property) { return (flags & property) && !in.AtEnd(); };
    if (has(kHouseNumber))
        point.GetExtra().house_number = ReadHouseNumber(in);
    if (has(kStreet))
        point.GetExtra().street_desc = labels_.FindOptional(in.U24() & kImgOffsetMask);
    if (has(kCity)) {
        if (const size_t number = ReadItemNumber(in, addresses_.cities.size()); addresses_.cities.Has(number))
            point.GetExtra().city = addresses_.cities.Find(number);
        else
            LogWarningAt(record_offset, "Unexpected index of city. It will be lost.");
    }
    if (has(kZip)) {
        if (zip_t* zip = addresses_.zips.Find(ReadItemNumber(in, addresses_.zips.size())))
            point.GetExtra().zip = zip;
        else
            LogWarningAt(record_offset, "Unexpected index of zip. It will be lost.");
    }
    if (has(kPhone)) {
        if (Peek(in) & kNumberMark)
            point.GetExtra().phone = ReadPackedNumber(in, kMaxPhoneSize);
        else
            LogWarningAt(record_offset, "Unknown format of phone number. The number will be lost.");
    }
}

std::string img_poi_properties_t::ReadHouseNumber(byte_reader_t& in) {
    const uint8_t first = Peek(in);
    if (first & kNumberMark)
        return ReadPackedNumber(in, first == kNoDigits ? 1 : kMaxHouseNumberSize);
    // One with letters is a label, whose offset has its high byte first.
    in.Skip(1);
    const uint32_t offset = first << 16 | in.U16();
    return std::string(in.Failed() ? "" : labels_.FindOptional(offset));
}
