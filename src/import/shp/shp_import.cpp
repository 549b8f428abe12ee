#include "import/shp/shp_import.h"

#include "core/text_scan.h"
#include "core/types/type_set.h"

namespace {

constexpr size_t kPreviewRecords = 101;
constexpr size_t kPreviewLength = 63;

std::string_view FieldValue(const CDbfFile& table, uint32_t record, int field) {
    std::string_view text = table.GetFieldText(record, field);
    SkipBlanks(text);
    return text;
}

uint16_t ParseTypeCode(std::string_view text) {
    constexpr std::string_view kHexPrefix = "0x";
    const auto code = text.starts_with(kHexPrefix) ? ParseHex(text.substr(kHexPrefix.size())) : ParseUInt(text);
    return static_cast<uint16_t>(code.value_or(0));
}

}  // namespace

void shp_import_t::SetTypeSet(const type_set_t& set) {
    type_set = &set;
    listed_type.reset();
    value_types.clear();
    default_value_type = nullptr;
}

const rgn_type_t& shp_import_t::DefaultValueType() const {
    return default_value_type ? *default_value_type : type_set->Generic();
}

bool shp_import_t::IsShpTypeChosen() const {
    if (type_mode == shp_type_mode_t::kFromList)
        return listed_type.has_value();
    return type_mode == shp_type_mode_t::kFromField ? type_field != kNoField : !value_types.empty();
}

std::vector<shp_import_t::value_types_t::value_type*> shp_import_t::ResetValueTypes() {
    value_types.clear();
    std::vector<value_types_t::value_type*> in_order;
    for (uint32_t record = 0; type_field != kNoField && record < table.GetRecordCount(); ++record) {
        if (!table.IsRecordValid(record))
            continue;
        const auto [entry, is_new] =
            value_types.try_emplace(std::string(FieldValue(table, record, type_field)), DefaultValueType().code);
        if (is_new)
            in_order.push_back(&*entry);
    }
    return in_order;
}

uint16_t shp_import_t::TypeOf(uint32_t record) const {
    if (type_mode == shp_type_mode_t::kFromList || !IsShpTypeChosen())
        return listed_type.value_or(0);
    if (type_mode == shp_type_mode_t::kFromField)
        return ParseTypeCode(table.GetFieldText(record, type_field));
    const auto found = value_types.find(FieldValue(table, record, type_field));
    return found != value_types.end() && table.IsRecordValid(record) ? found->second : 0;
}

std::vector<uint32_t> PreviewRecords(const CDbfFile& table) {
    std::vector<uint32_t> records;
    for (uint32_t record = 0; record < table.GetRecordCount() && records.size() < kPreviewRecords; ++record) {
        if (table.IsRecordValid(record))
            records.push_back(record);
    }
    return records;
}

std::string PreviewText(const shp_import_t& import, uint32_t record, int field) {
    return import.coding.Decode(FieldValue(import.table, record, field).substr(0, kPreviewLength));
}

int GuessLabelField(const CDbfFile& table) {
    const std::vector<uint32_t> records = PreviewRecords(table);
    for (int field = 0; field < table.GetFieldCount(); ++field) {
        size_t letters = 0, digits = 0;
        for (const uint32_t record : records) {
            for (const char c : table.GetFieldText(record, field)) {
                letters += static_cast<uint8_t>(c) >= 'A';  // Of any code page.
                digits += IsDigit(c);
            }
        }
        if (letters > 0 && letters >= digits)
            return field;
    }
    return kNoField;
}
