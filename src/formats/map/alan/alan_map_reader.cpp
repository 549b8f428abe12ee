#include "formats/map/alan/alan_map_reader.h"

#include <unordered_map>

#include "core/byte_reader.h"
#include "core/types/type_conversions.h"
#include "core/types/type_set.h"
#include "formats/map/record_objects.h"

namespace {

constexpr size_t kHeaderSize = 52;
constexpr uint32_t kLastFormatNumber = 2;
constexpr size_t kCrdMapRecordBase = 204;
constexpr size_t kMapRecordSize = 124;

// The map record. Its tables are given by their offsets from its start.
constexpr size_t kMapNumberAt = 32;
constexpr size_t kDatumAt = 40;
constexpr size_t kLevelCountAt = 43;
constexpr size_t kLevelTable = 44;
constexpr size_t kCellTable = 48;
constexpr size_t kGroupTable = 52;
constexpr size_t kObjectTables[kKindCount] = {64, 56, 60};

constexpr size_t kRegionSize = 16;
constexpr size_t kCitySize = 8;
constexpr size_t kLevelSize = 40;
constexpr size_t kGroupSize = 12;
constexpr size_t kVertexSize = 4;

struct layout_t {
    size_t cell_size;
    size_t object_sizes[kKindCount];
    size_t vertex_tables[kKindCount];
};

constexpr layout_t kCrdLayout{8, {16, 36, 36}, {0, 76, 76}};
constexpr layout_t kArdLayout{16, {12, 24, 24}, {0, 68, 72}};

struct text_coding_t {
    uint16_t code_page;
    int label_coding;
};

constexpr text_coding_t kTextCodings[] = {
    {950, kLabelCodingMultiByte}, {1252, kLabelCoding8Bit}, {0, kLabelCoding6Bit}};

constexpr int kFinestBits = 24;
constexpr int kBitsPerLevel = 3;
constexpr int kStringLengthBits = 6;

struct file_header_t {
    explicit file_header_t(byte_reader_t in) {
        format_number = in.U32();
        regions_start = in.U32();
        regions_end = in.U32();
        country_code = in.U16();
        region_count = in.U16();
        max_region_count = in.U16();
        in.Skip(2);
        crd_map_record = kCrdMapRecordBase + uint64_t{in.U32()};
        crd_map_record += 16 * uint64_t{in.U32()};
        text_coding = in.U8();
        in.Skip(3);
        ard_map_record = in.U32();
    }

    uint32_t format_number, regions_start, regions_end;
    uint16_t country_code, region_count, max_region_count;
    uint64_t crd_map_record, ard_map_record;
    uint8_t text_coding;
};

// In units of 1/36000 degree; y grows southward.
struct position_t {
    int64_t x = 0;
    int64_t y = 0;

    position_t ReadOffset(byte_reader_t& in) const { return {x + in.U16(), y + in.U16()}; }
    point_t Degrees() const {
        constexpr double kDegreesPerUnit = 1.0f / 36000;
        return {static_cast<float>(static_cast<double>(x) * kDegreesPerUnit),
                static_cast<float>(static_cast<double>(-y) * kDegreesPerUnit)};
    }
};

// Where a group of objects lies.
struct cell_t {
    uint8_t level = 0;
    std::optional<position_t> corner;  // Nothing in a grid without columns.
};

// What follows the label in the record of a polyline or polygon.
struct poly_fields_t {
    std::optional<uint32_t> city;
    uint32_t first_vertex = 0;
    uint32_t vertex_count = 0;
    position_t base;
};

poly_fields_t ReadCrdPoly(byte_reader_t& in) {
    poly_fields_t poly{in.U32(), in.U32(), in.U32(), {in.I32()}};
    in.Skip(8);
    poly.base.y = in.I32();
    return poly;
}

poly_fields_t ReadArdPoly(byte_reader_t& in, rgn_kind_t kind) {
    if (kind == kPolygon)
        return {std::nullopt, in.U32(), in.U32(), {in.I32(), in.I32()}};
    const uint32_t city = in.U16();
    const uint32_t vertex_count = in.U16();
    return {city, in.U32(), vertex_count, {in.I32(), in.I32()}};
}

class map_reader_t {
public:
    map_reader_t(alan_format_t format, std::string_view data, file_ref_t& file, read_budget_t& budget, map_t& map)
        : is_ard_(format == alan_format_t::kArd),
          layout_(is_ard_ ? kArdLayout : kCrdLayout),
          image_(data),
          header_(image_),
          map_record_(is_ard_ ? header_.ard_map_record : header_.crd_map_record),
          file_(file),
          budget_(budget),
          map_(map) {}

    void ReadHeader() {
        map_.no_header = false;
        map_.header_end = kHeaderSize;
        map_.type_set = &g_HoluxTypeSet;
        map_.header.Elevation = kMetres;
        if (header_.regions_end - header_.regions_start != kRegionSize * header_.region_count)
            LogWarning("Probably data in the file header are damaged.");
        country_t& country = map_.countries.emplace_back();
        country.name = Format("%d", header_.country_code);
        if (header_.country_code > UINT8_MAX)
            LogWarning("Unexpected country code in header.");
        if (header_.text_coding < std::size(kTextCodings)) {
            map_.header.CodePage = kTextCodings[header_.text_coding].code_page;
            map_.header.LblCoding = kTextCodings[header_.text_coding].label_coding;
        }
        ForEachRecord(header_.regions_start, kRegionSize, 0, header_.region_count,
                      [&](byte_reader_t in) { ReadRegion(in, country); });
    }

    void ReadMapRecord(progress_range_t progress) {
        byte_reader_t in = MapField(0);
        if (const std::string_view name = in.FixedString(in.Remaining()); budget_.Spend(name.size()))
            map_.header.Name = name;
        map_.header.ID = Format("%u", MapField(kMapNumberAt).U32());
        if (const int datum = MapField(kDatumAt).U8(); datum != 0) {
            LogWarning("Some unsupported datum (#%d) other than WGS 84 is used. This may cause some coordinate shift.",
                       datum);
        }
        const int level_count = MapField(kLevelCountAt).U8();
        for (int level = 0; level <= level_count; ++level) {
            const auto bits = static_cast<uint8_t>(std::max(1, kFinestBits - kBitsPerLevel * level));
            map_.levels.push_back({bits, bits});
            map_.zooms.push_back(level);
        }
        uint8_t level = 0;
        ForEachRecord(Table(kLevelTable), kLevelSize, 0, level_count, [&](byte_reader_t record) {
            ReadLevel(record, level++);
            progress.Report(level, level_count);
        });
    }

private:
    byte_reader_t MapField(size_t offset) const { return image_.At(map_record_ + offset); }
    uint64_t Table(size_t field) const { return map_record_ + MapField(field).U32(); }

    // Calls read() with a reader of the whole image that stands at the record.
    template <typename Read>
    void ForEachRecord(uint64_t table, size_t size, uint64_t first, uint64_t count, Read read) {
        byte_reader_t in = image_.At(table + first * size);
        for (; count > 0 && in.Remaining() >= size && budget_.Spend(size); --count, in.Skip(size))
            read(in);
    }

    std::string GetString(byte_reader_t& in) const {
        const auto reference_offset = static_cast<int32_t>(in.Position());
        const uint32_t reference = in.U32();
        const uint32_t offset = reference >> kStringLengthBits;
        if (offset >= image_.Size()) {
            LogWarningAt(reference_offset, "String reference is out of file size.");
            return Format("damaged-%d", static_cast<int>(offset));
        }
        const size_t length = reference & ((1u << kStringLengthBits) - 1);
        return std::string(image_.At(offset).FixedString(std::min<size_t>(length, image_.Size() - offset)));
    }

    void ReadRegion(byte_reader_t& in, country_t& country) {
        region_t& region = map_.regions.emplace_back();
        region.name = GetString(in);
        region.country = &country;
        in.Skip(4);
        const uint32_t cities = in.U32();
        in.Skip(2);
        ForEachRecord(cities, kCitySize, 0, in.U16(), [&](byte_reader_t record) {
            city_t& city = map_.cities.emplace_back();
            city.name = GetString(record);
            city.region = &region;
            cities_[record.U32()] = &city;
        });
    }

    void ReadLevel(byte_reader_t& in, uint8_t level) {
        const position_t origin{in.I32(), in.I32()};
        const position_t cell_size{in.U32(), in.U32()};
        in.Skip(4);
        const int64_t columns = in.U32();
        const uint32_t first_cell = in.U32();
        int64_t k = 0;
        ForEachRecord(Table(kCellTable), layout_.cell_size, first_cell, in.U32(), [&](byte_reader_t record) {
            cell_t cell{level};
            if (columns != 0)
                cell.corner = {origin.x + k % columns * cell_size.x, origin.y + k / columns * cell_size.y};
            ++k;
            const uint32_t first_group = record.U32();
            ForEachRecord(Table(kGroupTable), kGroupSize, first_group, record.U32(),
                          [&](byte_reader_t group) { ReadGroup(group, cell); });
        });
    }

    void ReadGroup(byte_reader_t& in, const cell_t& cell) {
        const uint32_t first = in.U32();
        const uint32_t count = in.U32();
        const uint16_t type_code = in.U16();
        const rgn_kind_t kind = HoluxToGarminType(type_code & 0xFF).kind;
        if (kind == kPoint && is_ard_ && !cell.corner)
            return;
        const size_t size = layout_.object_sizes[kind];
        ForEachRecord(Table(kObjectTables[kind]), size, first, count, [&](byte_reader_t object) {
            const size_t offset = object.Position();
            const std::string label = GetString(object);
            const object_record_t record{cell.level, type_code, label, offset, size};
            if (kind == kPoint)
                AddPoint(object, record, cell);
            else
                AddPoly(object, record, kind);
        });
    }

    void AddPoint(byte_reader_t& in, object_record_t record, const cell_t& cell) {
        const uint32_t city = is_ard_ ? in.U32() & UINT16_MAX : in.U32();
        const position_t position = is_ard_ ? cell.corner->ReadOffset(in) : position_t{in.I32(), in.I32()};
        const size_t colon = record.label.rfind(':');
        const std::string_view phone = colon == std::string_view::npos ? "" : record.label.substr(colon + 1);
        record.label = record.label.substr(0, colon);
        rgn_t& point = AddRecordPoint(map_, file_, record, position.Degrees());
        SetCity(point, city);
        if (!phone.empty())
            point.GetExtra().phone = phone;
    }

    void AddPoly(byte_reader_t& in, const object_record_t& record, rgn_kind_t kind) {
        const poly_fields_t poly = is_ard_ ? ReadArdPoly(in, kind) : ReadCrdPoly(in);
        std::vector<point_t> points;
        ForEachRecord(Table(layout_.vertex_tables[kind]), kVertexSize, poly.first_vertex, poly.vertex_count,
                      [&](byte_reader_t vertex) { points.push_back(poly.base.ReadOffset(vertex).Degrees()); });
        points.shrink_to_fit();
        rgn_t& object = AddRecordPoly(map_, file_, record, kind, std::move(points));
        if (poly.city)
            SetCity(object, *poly.city);
    }

    void SetCity(rgn_t& object, uint32_t number) const {
        if (const auto city = cities_.find(number); city != cities_.end())
            object.GetExtra().city = city->second;
    }

    bool is_ard_;
    const layout_t& layout_;
    byte_reader_t image_;
    file_header_t header_;
    uint64_t map_record_;
    file_ref_t& file_;
    read_budget_t& budget_;
    map_t& map_;
    std::unordered_map<uint32_t, city_t*> cities_;
};

}  // namespace

bool IsAlanMap(std::string_view data) {
    const file_header_t header{byte_reader_t(data)};
    return header.crd_map_record + kMapRecordSize <= data.size() && header.format_number <= kLastFormatNumber &&
           header.regions_start >= kHeaderSize && header.regions_end >= kHeaderSize &&
           header.region_count <= header.max_region_count && header.text_coding < std::size(kTextCodings);
}

void ReadAlanMap(alan_format_t format, std::string_view data, file_ref_t& file, read_budget_t& budget,
                 progress_range_t progress, map_t& map) {
    SetProgress(progress.from);
    map_reader_t reader(format, data, file, budget, map);
    reader.ReadHeader();
    reader.ReadMapRecord(progress);
    SetProgress(progress.to);
}
