#include "formats/map/img/img_objects.h"

#include "formats/map/record_objects.h"

namespace {

// The RGN and NET headers.
constexpr int kMinRgnHeaderLength = 0x1D;
constexpr size_t kDataTable = 0x15;
constexpr size_t kRoadShiftAt = 0x1D;
constexpr size_t kMinRoadSize = 11;

// The sections of a subdivision, in the order of their bits and their data.
enum section_t { kPoints, kIndexedPoints, kPolylines, kPolygons };
constexpr int kFirstSectionBit = 4;

constexpr size_t kPointSize = 8;
constexpr uint32_t kPointHasProperties = 1 << 22;
constexpr uint32_t kPointHasSubtype = 1 << 23;

constexpr uint8_t kPolylineTypeMask = 0x3F;
constexpr uint8_t kPolygonTypeMask = 0x7F;
constexpr uint8_t kHasDirection = 0x40;
constexpr uint8_t kHasLongLength = 0x80;
constexpr uint32_t kHasExtraBit = 1 << 22;
constexpr uint32_t kLabelIsInRoad = 1 << 23;
constexpr uint16_t kBackgroundType = 0x4B;

// What all records begin with.
struct record_start_t {
    uint64_t offset;
    uint8_t type;
    uint32_t label_field;
    img_position_t position;

    uint32_t Reference() const { return label_field & kImgOffsetMask; }
    point_t Degrees() const { return {ImgUnitsToDegrees(position.x), ImgUnitsToDegrees(position.y)}; }
};

// A cursor over the records of one section.
struct section_reader_t {
    const img_subdiv_t& subdiv;
    uint64_t start;  // In the image.
    byte_reader_t in;

    record_start_t ReadRecordStart() {
        return {start + in.Position(),
                in.U8(),
                in.U24(),
                {ImgDeltaCoord(subdiv.shift, in.I16(), subdiv.centre.x),
                 ImgDeltaCoord(subdiv.shift, in.I16(), subdiv.centre.y)}};
    }
    // Of the record that has just been read to its end.
    object_record_t Describe(const record_start_t& record, int type_code, std::string_view label) const {
        return {subdiv.level, static_cast<uint16_t>(type_code), label, record.offset,
                static_cast<size_t>(start + in.Position() - record.offset)};
    }
};

class object_reader_t {
public:
    object_reader_t(img_file_t& file, const img_header_t& rgn, const img_tables_t& tables, map_t& map)
        : file_(file),
          tables_(tables),
          map_(map),
          data_start_(rgn.TableStart(kDataTable)),
          data_size_(rgn.TableSize(kDataTable)),
          bounds_(tables.tree.bounds) {}

    void OpenRoads(const img_header_t& net) {
        has_roads_ = true;
        if (!net.HasSignature("GARMIN NET")) {
            LogWarningAt(net.Start(), "Unexpected format: NET header is not found.");
            return;
        }
        roads_start_ = net.TableStart(kDataTable);
        road_shift_ = net.At(kRoadShiftAt).U8();
    }

    void NameCitiesAfterPoints() {
        for (const auto& [city, point, subdiv] : tables_.addresses.city_points) {
            if (subdiv - 1 >= tables_.tree.declared_subdivs) {
                LogWarning("Unexpected index of group.");
                continue;
            }
            if (subdiv > tables_.tree.subdivs.size() || point == 0)
                continue;
            section_reader_t points = OpenSection(subdiv - 1, kIndexedPoints);
            points.in.Seek((point - 1) * kPointSize);
            const record_start_t record = points.ReadRecordStart();
            if (points.in.Failed())
                continue;
            city->name = tables_.labels.FindOptional(record.Reference());
            cities_by_record_[record.offset] = city;
        }
    }

    // Reads that section of every subdivision. False when g_CancelFlag interrupted it.
    bool ReadSections(section_t section, progress_range_t progress) {
        const size_t count = tables_.tree.subdivs.size();
        for (size_t i = 0; i < count; ++i) {
            progress.Report(i, count);
            if (g_CancelFlag)
                return false;
            section_reader_t records = OpenSection(i, section);
            if (!file_.budget.Spend(records.in.Size()))
                break;
            while (ReadRecord(records, section)) {
            }
        }
        return true;
    }

private:
    section_reader_t OpenSection(size_t index, section_t section) const {
        const std::vector<img_subdiv_t>& subdivs = tables_.tree.subdivs;
        const img_subdiv_t& subdiv = subdivs[index];
        const unsigned present = subdiv.kinds >> kFirstSectionBit;
        if (!(present >> section & 1))
            return {subdiv, 0, byte_reader_t()};

        // The data begin with the offsets of all their sections but the first.
        const uint64_t base = data_start_ + subdiv.data_offset;
        const int count = std::popcount(present);
        const auto start_of = [&](int n) -> uint64_t {
            if (n == count)
                return data_start_ + (index + 1 < subdivs.size() ? subdivs[index + 1].data_offset : data_size_);
            return base + (n == 0 ? 2 * (count - 1) : file_.image.At(base + 2 * (n - 1)).U16());
        };
        const int n = std::popcount(present & ((1u << section) - 1));
        const uint64_t start = start_of(n);
        const uint64_t end = std::min<uint64_t>(start_of(n + 1), file_.image.Size());
        return {subdiv, start, file_.image.At(start).Take(end > start ? end - start : 0)};
    }

    // False at the section's end, and when the rest of it cannot be trusted.
    bool ReadRecord(section_reader_t& records, section_t section) {
        const record_start_t record = records.ReadRecordStart();
        if (records.in.Failed())
            return false;
        switch (section) {
            case kPoints: return AddImgPoint(records, record);
            case kIndexedPoints: AddIndexedPoint(records, record); return true;
            default: return AddImgPoly(records, record, section == kPolylines ? kPolyline : kPolygon);
        }
    }

    bool AddImgPoint(section_reader_t& records, const record_start_t& record) {
        const uint8_t subtype = record.label_field & kPointHasSubtype ? records.in.U8() : 0;
        const bool has_properties = (record.label_field & kPointHasProperties) && tables_.properties.Exist();
        const auto properties = has_properties ? tables_.properties.FindRecord(record.Reference()) : std::nullopt;
        if (records.in.Failed() || (has_properties && !properties))
            return false;
        const uint32_t label = properties ? byte_reader_t(*properties).U24() & kImgOffsetMask : record.Reference();
        rgn_t& point = AddRecordPoint(
            map_, file_.source,
            records.Describe(record, record.type << 8 | subtype, tables_.labels.FindOptional(label)), record.Degrees());
        if (properties)
            tables_.properties.ReadDetails(*properties, point);
        return true;
    }

    void AddIndexedPoint(const section_reader_t& records, const record_start_t& record) {
        const std::string_view label = tables_.labels.FindOptional(record.Reference());
        rgn_t& point =
            AddRecordPoint(map_, file_.source, records.Describe(record, record.type << 8, label), record.Degrees());
        if (const auto city = cities_by_record_.find(record.offset); city != cities_by_record_.end()) {
            point.SetFlag(kRgnCity);
            point.GetExtra().city = city->second;
        }
        bounds_.ExtendByPoint(record.Degrees());
    }

    bool AddImgPoly(section_reader_t& records, const record_start_t& record, rgn_kind_t kind) {
        const bool is_line = kind == kPolyline;
        const size_t length = record.type & kHasLongLength ? records.in.U16() : records.in.U8();
        img_bit_stream_t stream;
        stream.widths = records.in.U8();
        stream.bytes = records.in.Bytes(length);
        stream.extra_bit = is_line && (record.label_field & kHasExtraBit);
        stream.shift = records.subdiv.shift;
        const std::optional<std::string_view> label = FindPolyLabel(record);
        if (records.in.Failed() || !label)
            return false;

        const int type = record.type & (is_line ? kPolylineTypeMask : kPolygonTypeMask);
        rgn_t& object = AddRecordPoly(map_, file_.source, records.Describe(record, type, *label), kind,
                                      DecodeImgPolyline(stream, record.position, bounds_.Center().x));
        object.SetFlag(kRgnDirIndicator, is_line && (record.type & kHasDirection));
        if (!is_line && type == kBackgroundType)
            map_.header.Transparent = false;
        return true;
    }

    // Nothing when the record refers to a road outside the image.
    std::optional<std::string_view> FindPolyLabel(const record_start_t& record) const {
        if (!(record.label_field & kLabelIsInRoad) || !has_roads_)
            return tables_.labels.FindOptional(record.Reference());
        if (!roads_start_)
            return "";
        byte_reader_t road = file_.image.At(*roads_start_ + ScaleImgOffset(record.Reference(), road_shift_));
        if (road.Remaining() < kMinRoadSize)
            return std::nullopt;
        return tables_.labels.FindOptional(road.U24() & kImgOffsetMask);
    }

    img_file_t& file_;
    const img_tables_t& tables_;
    map_t& map_;
    uint64_t data_start_;
    uint32_t data_size_;
    rect_t bounds_;
    bool has_roads_ = false;
    std::optional<uint64_t> roads_start_;  // Nothing when the NET sub-file is unusable.
    unsigned road_shift_ = 0;
    std::map<uint64_t, city_t*> cities_by_record_;
};

}  // namespace

load_result_t ReadImgObjects(img_file_t& file, const img_submap_t& submap, const img_tables_t& tables,
                             progress_range_t progress, map_t& map) {
    const img_header_t rgn(file, submap.rgn.offset);
    object_reader_t reader(file, rgn, tables, map);
    if (submap.net.offset != 0)
        reader.OpenRoads(img_header_t(file, submap.net.offset));
    if (!rgn.HasSignature("GARMIN RGN")) {
        LogWarningAt(rgn.Start(), "Unexpected format: RGN header is not found.");
        return load_result_t::kFailed;
    }
    if (rgn.Length() < kMinRgnHeaderLength)
        LogWarning("Unexpected size of RGN header: 0x%04x", rgn.Length());

    reader.NameCitiesAfterPoints();
    const bool finished = reader.ReadSections(kPoints, PartOf(progress, 30, 40)) &&
                          reader.ReadSections(kIndexedPoints, PartOf(progress, 40, 50)) &&
                          reader.ReadSections(kPolylines, PartOf(progress, 50, 80)) &&
                          reader.ReadSections(kPolygons, PartOf(progress, 80, 100));
    return finished ? load_result_t::kLoaded : load_result_t::kInterrupted;
}
