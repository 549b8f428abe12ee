#include "formats/gpsdata/holux/waypoint_images.h"

#include <unordered_map>

#include "core/ole_date.h"
#include "core/text_scan.h"

namespace holux {

namespace {

using enum waypoint_format_t;

constexpr size_t kNameSize = 8;
constexpr size_t kCommentSize = 12;
constexpr size_t kTextsSize = kNameSize + kCommentSize;
constexpr size_t kStampSize = 8;
constexpr uint8_t kSlotUsed = 0xFF;

// After the magic stand the count of the records, and that count plus one. After the indexes, a byte for each slot
// tells whether it is used.
struct table_t {
    magic_t magic;
    uint32_t slots;
    uint32_t indexes;
    uint32_t records;
    uint32_t record_size;

    uint32_t CountOffset() const { return magic.offset + magic.Size(); }
    uint32_t UsedOffset(uint32_t slot) const { return indexes + 2 * slots + slot; }
    uint32_t RecordOffset(uint32_t index) const { return records + index * record_size; }
};

// Offsets within a waypoint's record, which begins with its texts and its position.
struct waypoint_fields_t {
    uint32_t route_count;
    uint32_t stamp;
    uint32_t shown;
    uint8_t shown_value;
    uint8_t shown_mask;
};

// From the first byte up to the last, which is not included.
struct filler_t {
    uint32_t start;
    uint32_t end;
};

struct layout_t {
    const char* name;
    const char* extension;
    const char* filter_text;
    uint32_t min_size;
    uint32_t max_size;
    uint32_t written_size;
    table_t waypoints;
    waypoint_fields_t fields;
    table_t routes;
    uint32_t route_points;
    filler_t fillers[5];  // Of 0xFF.
};

constexpr layout_t kLayouts[] = {
    {.name = "WPO",
     .extension = "wpo",
     .filter_text = "Holux MapShow waypoints (*.wpo)",
     .min_size = 25512,
     .max_size = UINT32_MAX,
     .written_size = 25512,
     .waypoints = {{0, 0x5C38A631}, 500, 8, 1508, 44},
     .fields = {30, 32, 40, 1, 0xFF},
     .routes = {{23600, 0xD87F59F0}, 20, 23608, 23672, 92},
     .route_points = 30,
     .fillers = {{23668, 23670}}},
    {.name = "WPT",
     .extension = "wpt",
     .filter_text = "Holux MapShow305 waypoints (*.wpt)",
     .min_size = 32768,
     .max_size = UINT32_MAX,
     .written_size = 32768,
     .waypoints = {{0, 0x2483}, 500, 6, 3012, 40},
     .fields = {36, 28, 38, 4, 4},
     .routes = {{24576, 0x1643}, 20, 24584, 24712, 92},
     .route_points = 30,
     .fillers = {{1506, 3012}, {23012, 24576}, {24582, 24584}, {24644, 24648}, {26552, 32768}}},
    {.name = "WPR",
     .extension = "wpr",
     .filter_text = "ALAN Map 500/600 waypoints (*.wpr)",
     .min_size = 59768,
     .max_size = UINT32_MAX,
     .written_size = 65534,
     .waypoints = {{0, 0x5C38A600}, 1000, 8, 3008, 40},
     .fields = {36, 28, 38, 1, 0xFF},
     .routes = {{43008, 0xD87F5900}, 50, 43016, 43168, 332},
     .route_points = 150,
     .fillers = {{43166, 43168}, {59768, 65534}}},
    // Only read. It has the magic of WPR, and is told from that by its size.
    {.min_size = 23420,
     .max_size = 32768,
     .waypoints = {{0, 0x5C38A600}, 500, 8, 1508, 40},
     .fields = {36, 28, 38, 1, 0xFF},
     .routes = {{21508, 0xD87F5900}, 20, 21516, 21580, 92},
     .route_points = 30},
};

const layout_t& LayoutOf(waypoint_format_t format) {
    return kLayouts[static_cast<int>(format)];
}

class image_reader_t {
public:
    image_reader_t(gps_reader_t& reader, const layout_t& layout)
        : reader_(reader), file_(reader.Data()), layout_(layout), waypoints_(layout.waypoints.slots) {}

    void Read() {
        reader_.NoteRecordAt(layout_.waypoints.records);
        ReadTable(layout_.waypoints, kLoaderProgress.Step(0, 2), &image_reader_t::ReadWaypoint);
        if (layout_.routes.magic.IsIn(reader_.Data()))
            ReadTable(layout_.routes, kLoaderProgress.Step(1, 2), &image_reader_t::ReadRoute);
    }

private:
    void ReadTable(const table_t& table, progress_range_t progress, void (image_reader_t::*read)(uint16_t)) {
        const uint32_t count = std::min<uint32_t>(file_.At(table.CountOffset()).U16(), table.slots);
        byte_reader_t indexes = file_.At(table.indexes);
        for (uint32_t slot = 0; slot < count; progress.Report(++slot, count)) {
            if (const uint16_t index = indexes.U16(); index < table.slots)
                (this->*read)(index);
        }
    }

    void ReadWaypoint(uint16_t index) {
        const uint32_t record = layout_.waypoints.RecordOffset(index);
        waypoint_info_t info;
        info.time = ReadStamp(record + layout_.fields.stamp);
        if (!(file_.At(record + layout_.fields.shown).U8() & layout_.fields.shown_mask))
            info.display = waypoint_display_t::kHidden;
        rgn_t& waypoint = NewWaypoint(reader_.Map(), PositionOf(index), info, reader_.Source(record, file_.Size()));
        waypoints_[index] = &ReadTexts(waypoint, record);
    }

    void ReadRoute(uint16_t index) {
        const uint32_t record = layout_.routes.RecordOffset(index);
        std::vector<point_t> points;
        route_info_t info;
        info.time = ReadStamp(record + layout_.routes.record_size - kStampSize);
        byte_reader_t in = file_.At(record + kTextsSize);
        for (uint32_t left = std::min<uint32_t>(in.U16(), layout_.route_points); left > 0; --left) {
            if (const uint16_t waypoint = in.U16(); waypoint < waypoints_.size()) {
                points.push_back(PositionOf(waypoint));
                info.route_points.push_back(waypoints_[waypoint]);
            }
        }
        ReadTexts(NewRoute(reader_.Map(), points, info, reader_.Source(record, file_.Size())), record);
    }

    point_t PositionOf(uint16_t waypoint) const {
        byte_reader_t in = file_.At(layout_.waypoints.RecordOffset(waypoint) + kTextsSize);
        return ReadPosition(in);
    }

    rgn_t& ReadTexts(rgn_t& item, uint32_t record) const {
        byte_reader_t in = file_.At(record);
        const std::string_view name = TrimRight(in.FixedString(kNameSize));
        return Name(item, name, TrimRight(in.FixedString(kCommentSize)));
    }

    // A local date, and the seconds since its midnight.
    std::optional<double> ReadStamp(uint32_t offset) const {
        byte_reader_t in = file_.At(offset);
        const int day = in.U8() & 31;
        const int month = in.U8() & 15;
        const std::optional<double> date = ToOleDate({in.U16(), month, day});
        const uint32_t seconds = in.U32();
        if (!date || seconds >= kSecondsPerDay)
            return std::nullopt;
        return zone_.ToUtc(*date + static_cast<double>(seconds) / kSecondsPerDay);
    }

    gps_reader_t& reader_;
    byte_reader_t file_;
    const layout_t& layout_;
    std::vector<rgn_t*> waypoints_;  // By index.
    time_zone_t zone_;
};

class image_writer_t {
public:
    explicit image_writer_t(const layout_t& layout)
        : layout_(layout), image_(layout.written_size), lost_values_(layout.name) {
        for (const table_t& table : {layout.waypoints, layout.routes}) {
            image_.Put(table.magic);
            image_.At(table.indexes).WriteRepeat(2 * table.slots, '\xFF');
        }
        for (const auto& [start, end] : layout.fillers)
            image_.At(start).WriteRepeat(end - start, '\xFF');
    }

    void AddWaypoint(const exported_waypoint_t& waypoint) {
        const auto slot = static_cast<uint16_t>(route_counts_.size());
        if (slot == layout_.waypoints.slots) {
            lost_waypoints_ = true;
            return;
        }
        route_counts_.push_back(0);
        slots_[&waypoint.object] = slot;
        WritePosition(BeginRecord(layout_.waypoints, slot, waypoint.object, "waypoint"), waypoint.position);
        const uint32_t record = layout_.waypoints.RecordOffset(slot);
        WriteStamp(record + layout_.fields.stamp, waypoint.info.time);
        if (!waypoint.info.time)
            lost_values_.Count("Times that are missing are saved as the time of the export", 1, "waypoint");
        if (GpsInfo<waypoint_info_t>(waypoint.object) && waypoint.info.display != waypoint_display_t::kHidden)
            image_.At(record + layout_.fields.shown).PutU8(layout_.fields.shown_value);
    }

    // A point whose waypoint has no slot is left out.
    void AddRoute(const exported_route_t& route) {
        if (routes_ == layout_.routes.slots) {
            lost_routes_ = true;
            return;
        }
        std::vector<uint16_t> indexes;
        for (size_t i = 0; i < route.info.route_points.size(); ++i) {
            if (const auto slot = slots_.find(route.WaypointAt(i)); slot != slots_.end())
                indexes.push_back(slot->second);
        }
        lost_points_ = lost_points_ || indexes.size() > layout_.route_points;
        indexes.resize(std::min<size_t>(indexes.size(), layout_.route_points));

        CFileWriter& out = BeginRecord(layout_.routes, routes_++, route.object, "route");
        out.PutU16(static_cast<uint16_t>(indexes.size()));
        for (const uint16_t index : indexes) {
            out.PutU16(index);
            ++route_counts_[index];
        }
        WriteStamp(layout_.routes.RecordOffset(routes_) - kStampSize, route.info.time);
    }

    void Finish(CFileWriter& out) {
        const auto waypoints = static_cast<uint16_t>(route_counts_.size());
        for (uint16_t slot = 0; slot < waypoints; ++slot)
            image_.At(layout_.waypoints.RecordOffset(slot) + layout_.fields.route_count).PutU16(route_counts_[slot]);
        WriteCount(layout_.waypoints, waypoints);
        WriteCount(layout_.routes, routes_);

        if (lost_waypoints_)
            WarnOfLimit(Format("Only first %d waypoints are saved.", waypoints), layout_.name);
        if (lost_routes_)
            WarnOfLimit(Format("Only first %d routes are saved.", routes_), layout_.name);
        if (lost_points_)
            WarnOfLimit("Some points are not saved.", layout_.name);
        lost_values_.Tell();
        image_.WriteTo(out);
    }

private:
    // Takes the slot, and answers the writer that stands behind the record's texts.
    CFileWriter& BeginRecord(const table_t& table, uint16_t slot, const rgn_t& item, const char* noun) {
        if (item.label.Length() > kNameSize)
            lost_values_.Count(Format("Names longer than %zu characters are cut", kNameSize), 1, noun);
        image_.At(table.indexes + 2 * slot).PutU16(slot);
        image_.At(table.UsedOffset(slot)).PutU8(kSlotUsed);
        CFileWriter& out = image_.At(table.RecordOffset(slot));
        out.PutFixedString(item.label, kNameSize, ' ');
        out.PutFixedString(item.comment, kCommentSize, ' ');
        return out;
    }

    void WriteCount(const table_t& table, uint16_t count) {
        CFileWriter& out = image_.At(table.CountOffset());
        out.PutU16(count);
        out.PutU16(count + 1);
    }

    void WriteStamp(uint32_t offset, std::optional<double> utc) {
        const calendar_time_t time = ToCalendarTime(zone_.ToLocal(utc.value_or(now_))).value_or(calendar_time_t());
        CFileWriter& out = image_.At(offset);
        out.PutU32(time.year << 16 | time.month << 8 | time.day);
        out.PutU32(time.hour * 3600 + time.minute * 60 + time.second);
    }

    const layout_t& layout_;
    image_builder_t image_;
    std::unordered_map<const rgn_t*, uint16_t> slots_;
    std::vector<uint16_t> route_counts_;  // For each waypoint written, how often routes pass it.
    uint16_t routes_ = 0;
    bool lost_waypoints_ = false;
    bool lost_routes_ = false;
    bool lost_points_ = false;
    lost_values_t lost_values_;
    time_zone_t zone_;
    double now_ = CurrentOleDate();
};

}  // namespace

bool CWaypointImageLoader::Probe(std::string_view data) const {
    const layout_t& layout = LayoutOf(format_);
    return layout.min_size <= data.size() && data.size() <= layout.max_size && layout.waypoints.magic.IsIn(data);
}

load_result_t CWaypointImageLoader::Read(gps_reader_t& reader) {
    image_reader_t(reader, LayoutOf(format_)).Read();
    return load_result_t::kLoaded;
}

CWaypointImageExport::CWaypointImageExport(waypoint_format_t format)
    : CGpsExport(LayoutOf(format).extension, LayoutOf(format).filter_text), format_(format) {}

void CWaypointImageExport::Write(const map_t& map, CFileWriter& out) {
    image_writer_t image(LayoutOf(format_));
    VisitGpsItems(map, {.waypoint = std::bind_front(&image_writer_t::AddWaypoint, &image),
                        .route = std::bind_front(&image_writer_t::AddRoute, &image)});
    image.Finish(out);
}

}  // namespace holux
