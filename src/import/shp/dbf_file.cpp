#include "import/shp/dbf_file.h"

#include "core/byte_reader.h"

namespace {

constexpr uint64_t kMaxFileSize = INT32_MAX;
constexpr uint32_t kSlotSize = 32;  // Of the header's fixed beginning, and of each field's descriptor.
constexpr size_t kSizesOffset = 8;
constexpr size_t kNameSize = 11;
constexpr size_t kWidthOffset = 16;
constexpr char kEndOfFields = '\x0D';
constexpr char kDeletedMark = '*';
constexpr uint32_t kMarkSize = 1;

}  // namespace

CDbfFile::CDbfFile(const std::string& path) : file_(path) {
    open_ = file_.Size() <= kMaxFileSize && ReadHeader();
}

bool CDbfFile::ReadHeader() {
    byte_reader_t sizes = byte_reader_t(file_.At(0, kSlotSize)).At(kSizesOffset);
    header_size_ = sizes.U16();
    record_size_ = sizes.U16();
    byte_reader_t header(file_.At(0, header_size_));
    header.Skip(kSlotSize);
    if (header.Failed())
        return false;

    uint32_t offset = kMarkSize;
    bool ended = false;
    while (header.Remaining() >= kSlotSize) {
        byte_reader_t slot = header.Take(kSlotSize);
        const std::string_view name = slot.FixedString(kNameSize);
        const uint32_t width = slot.At(kWidthOffset).U8();
        ended = ended || name.starts_with(kEndOfFields);
        fields_.push_back({std::string(name), ended ? kMarkSize : offset, width});
        if (!ended && (offset += width) > record_size_)
            return false;
    }
    // The count in the header is often wrong.
    record_count_ = record_size_ ? static_cast<uint32_t>((file_.Size() - header_size_) / record_size_) : 0;
    return true;
}

std::string_view CDbfFile::Record(uint32_t record) const {
    return record < record_count_ ? file_.At(header_size_ + uint64_t{record} * record_size_, record_size_) : "";
}

bool CDbfFile::IsRecordValid(uint32_t record) const {
    const std::string_view bytes = Record(record);
    return !bytes.empty() && bytes.front() != kDeletedMark;
}

std::string_view CDbfFile::GetFieldText(uint32_t record, int field) const {
    if (field == kNoField)
        return "";
    byte_reader_t in = byte_reader_t(Record(record)).At(fields_[field].offset);
    const std::string_view text = in.FixedString(std::min<size_t>(fields_[field].width, in.Remaining()));
    return text.substr(0, text.find_last_not_of(' ') + 1);
}
