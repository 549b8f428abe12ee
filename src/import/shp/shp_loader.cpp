#include "import/shp/shp_loader.h"

#include "core/paths.h"
#include "import/shp/shp_import.h"
#include "import/shp/shp_shapes.h"

namespace {

constexpr uint32_t kFileCode = 9994;
constexpr size_t kShapeTypeOffset = 32;
constexpr size_t kHeaderSize = 100;

struct record_t {
    int32_t start;
    int32_t end;
    byte_reader_t content;
};

byte_reader_t RecordsOf(std::string_view data) {
    return byte_reader_t(data, std::endian::big).At(kHeaderSize);
}

// Nothing at the end; `file` has then failed if the last record did not fit.
std::optional<record_t> NextRecord(byte_reader_t& file) {
    if (file.AtEnd())
        return std::nullopt;
    const auto start = static_cast<int32_t>(file.Position());
    file.U32();  // The record's number.
    const uint64_t words = file.U32();
    const byte_reader_t content(file.Bytes(2 * words));
    if (file.Failed())
        return std::nullopt;
    return record_t{start, static_cast<int32_t>(file.Position()), content};
}

size_t CountShapes(std::string_view data) {
    size_t count = 0;
    for (byte_reader_t file = RecordsOf(data); NextRecord(file);)
        ++count;
    return count;
}

// Some programs delete a feature by marking its table record and leave its shape; others remove the shape.
class table_cursor_t {
public:
    table_cursor_t(const CDbfFile& table, size_t shape_count)
        : table_(table), by_position_(table.GetRecordCount() == shape_count) {}

    // The next shape's record, which may lie beyond the table; nothing when the feature is deleted.
    std::optional<uint32_t> Next() {
        while (!by_position_ && next_ < table_.GetRecordCount() && !table_.IsRecordValid(next_))
            ++next_;
        const uint32_t row = next_++;
        if (row >= table_.GetRecordCount())
            LogWarning("Not enough records in DBF file.");
        else if (!table_.IsRecordValid(row))
            return std::nullopt;
        return row;
    }

private:
    const CDbfFile& table_;
    const bool by_position_;
    uint32_t next_ = 0;
};

class object_builder_t {
public:
    object_builder_t(const shp_import_t& import, int32_t shape_type, map_t& map, file_ref_t& source_file)
        : import_(import),
          shape_type_(shape_type),
          family_(*ShpFamilyOf(shape_type)),
          map_(map),
          source_file_(source_file),
          attributes_(import.table, import.bindings, import.coding, map) {}

    void Build(record_t& record, uint32_t row) {
        const int32_t type = record.content.I32();
        if (type == kShpNullShape)
            return;
        if (type != shape_type_)
            LogWarningAt(record.start, "Type of shape is not equal to type of whole shapefile. It will be ignored");
        else if (!(import_.kind == kPoint ? BuildPoints(record, row) : BuildElements(record, row)))
            LogWarningAt(record.start, "Shape has invalid counts of parts or points. It will be ignored.");
    }

private:
    rgn_t& NewObject(const record_t& record, uint32_t row) {
        rgn_t& object = map_.NewRgn(import_.kind);
        object.source_file = &source_file_;
        object.source_start = record.start;
        object.source_end = record.end;
        object.label = attributes_.FieldText(row, import_.label_field);
        object.SetType(*map_.type_set, import_.TypeOf(row), import_.kind);
        attributes_.ApplyShpAttributes(row, object);
        return object;
    }

    bool BuildPoints(record_t& record, uint32_t row) {
        const std::optional<std::vector<point_t>> points = ReadShpPoints(record.content, family_);
        if (!points)
            return false;
        for (const point_t point : *points) {
            rgn_t& object = NewObject(record, row);
            object.origins.reserve(import_.levels.size());
            for (const uint8_t level : import_.levels)
                object.origins.push_back({.point = point, .level = level, .source_pos = record.start});
        }
        return true;
    }

    bool BuildElements(record_t& record, uint32_t row) {
        auto elements = ReadShpElements(record.content, family_, import_.levels, record.start);
        if (!elements)
            return false;
        rgn_t& object = NewObject(record, row);
        object.elements = std::move(*elements);
        OrderSourceHoles(object);
        return true;
    }

    const shp_import_t& import_;
    const int32_t shape_type_;
    const shp_family_t family_;
    map_t& map_;
    file_ref_t& source_file_;
    shp_attr_reader_t attributes_;
};

void ReadRecords(std::string_view data, const CDbfFile& table, object_builder_t& builder) {
    table_cursor_t rows(table, CountShapes(data));
    byte_reader_t file = RecordsOf(data);
    while (!file.AtEnd() && !g_CancelFlag) {
        const auto start = static_cast<int32_t>(file.Position());
        std::optional<record_t> record = NextRecord(file);
        if (!record)
            return LogWarningAt(start, "Shape reaches beyond the end of file. The rest will be ignored.");
        if (const std::optional<uint32_t> row = rows.Next())
            builder.Build(*record, *row);
        kLoaderProgress.Report(file.Position(), file.Size());
    }
}

}  // namespace

bool CShpLoader::Probe(std::string_view data) const {
    return data.size() >= kHeaderSize && byte_reader_t(data, std::endian::big).U32() == kFileCode;
}

load_result_t CShpLoader::Choose(shp_import_t& import, const std::string& path) {
    return RunShpImportWizard(import, path);
}

load_result_t CShpLoader::Load(std::string_view data, const std::string& path, map_t& map) {
    SetProgress(kLoaderProgress.from);
    const std::string table_path = WithExtension(path, "dbf");
    const CDbfFile table(table_path);
    if (!table.IsOpen()) {
        LogWarning("Can't open or read DBF file: '%s'.", table_path.c_str());
        return load_result_t::kFailed;
    }
    byte_reader_t header = byte_reader_t(data).At(kShapeTypeOffset);
    const int32_t shape_type = header.I32();
    const std::optional<shp_family_t> family = ShpFamilyOf(shape_type);
    if (!family) {
        LogWarning("Null type shapefiles are not supported.");
        return load_result_t::kFailed;
    }

    shp_import_t import(table, KindOf(*family));
    const point_t low = ReadShpPoint(header);
    const point_t high = ReadShpPoint(header);
    import.coords.source_bounds = {low.x, low.y, high.x, high.y};
    if (const load_result_t result = Choose(import, path); result != load_result_t::kLoaded)
        return result;
    if (import.levels.empty()) {
        LogWarning("No levels to import selected.");
        return load_result_t::kFailed;
    }

    map.type_set = import.type_set;
    map.header_end = kHeaderSize;
    TakeDocumentLevels(map);
    object_builder_t builder(import, shape_type, map, map.source_files.emplace_back(path, false));
    ReadRecords(data, table, builder);
    if (!ConvertImportedPoints(import.coords, map))
        return load_result_t::kInterrupted;
    SetProgress(kLoaderProgress.to);
    return load_result_t::kLoaded;
}
