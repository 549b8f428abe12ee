#include "formats/gpsdata/holux/track_images.h"

#include "core/ole_date.h"
#include "core/text_scan.h"

namespace holux {

namespace {

using enum track_format_t;

constexpr uint32_t kMaxPoints = 2500;
constexpr uint32_t kBankSize = 65536;
// From the magic to the table of headers.
constexpr uint32_t kHeadersOffset = 16;
constexpr uint32_t kHeaderSize = 44;
constexpr size_t kNameSize = 12;
constexpr size_t kCommentSize = 13;
constexpr int kYearBase = 1792;
// Within the point block of a TRL file.
constexpr uint32_t kSpeedsOffset = 20000;
constexpr uint32_t kTimesOffset = 30000;

constexpr uint32_t kAlanOldMagic = 0x38CB1200;
constexpr uint32_t kAlanNewMagic = 0x38CB1300;

struct units_t {
    double speed;
    double height;
};

constexpr units_t kFineUnits{0.005, 0.02};
constexpr units_t kCoarseUnits{5, 2};
// Older receivers log in the coarse units, which show only in how small their numbers are.
constexpr int kMaxCoarseHeight = 1000;
constexpr double kDopUnit = 0.1;

struct layout_t {
    const char* name;
    const char* extension;
    const char* filter_text;
    magic_t magic;
    uint32_t slots;
    uint32_t first_block;
    uint32_t block_size;
    bool banked;  // No block lies across a 64 KB boundary.

    uint32_t BlockOffset(uint32_t slot) const {
        const uint32_t per_bank = banked ? kBankSize / block_size : slots;
        return first_block + slot / per_bank * kBankSize + slot % per_bank * block_size;
    }
    uint32_t HeaderOffset(uint32_t slot) const { return magic.offset + kHeadersOffset + slot * kHeaderSize; }
    uint32_t FileSize() const { return std::max(HeaderOffset(slots), first_block + slots * block_size); }
};

const layout_t& LayoutOf(track_format_t format) {
    static constexpr layout_t kLayouts[] = {
        {"TRK", "trk", "Holux MapShow tracks (*.trk)", {0, 0x38CB12A2}, 4, 192, 20480, false},
        {"TKL", "tkl", "Holux MapShow305 tracks (*.tkl)", {131072, 0x6173}, 5, 0, 20000, true},
        {"TLG", "tlg", "", {131072, kAlanOldMagic}, 5, 0, 20000, true},
        {"TRL", "trl", "ALAN Map 500 OS 3.x CF tracks (*.trl)", {2400000, kAlanNewMagic}, 60, 0, 40000, false},
        {"TRL", "trl", "ALAN Map 500/600 tracks (*.trl)", {262144, kAlanOldMagic}, 8, 0, 30000, true},
    };
    return kLayouts[static_cast<int>(format)];
}

bool HasPointData(track_format_t format) {
    return format == kTrl3CF || format == kTrl;
}

struct track_header_t {
    uint16_t count;
    std::string_view name;
    std::string_view comment;
    calendar_time_t date;  // Local.
    bool in_use;
    bool displayed;
};

track_header_t ReadTrackHeader(byte_reader_t in) {
    track_header_t header{.count = in.U16()};
    in.U16();  // The count again.
    header.name = in.FixedString(kNameSize);
    header.comment = TrimRight(in.FixedString(kCommentSize).substr(0, kCommentSize - 1));
    header.date = {in.U8() + kYearBase, in.U8(), in.U8()};
    header.in_use = in.U32() != 0;
    header.displayed = in.U32() != 0;
    return header;
}

void WriteTrackHeader(CFileWriter& out, const track_header_t& header) {
    out.PutU16(header.count);
    out.PutU16(header.count);
    out.PutFixedString(header.name.substr(0, kNameSize - 1), kNameSize);
    out.PutFixedString(header.comment, kCommentSize, ' ');
    // The base is a multiple of 256.
    for (const int field : {header.date.year, header.date.month, header.date.day})
        out.PutU8(static_cast<uint8_t>(field));
    out.PutU32(header.in_use);
    out.PutU32(header.displayed);
}

void ReadSpeedsAndHeights(byte_reader_t in, std::span<track_point_info_t> points, bool may_be_coarse) {
    std::vector<std::pair<uint16_t, uint16_t>> raw(points.size());
    int highest = 0;
    for (auto& [speed, height] : raw) {
        speed = in.U16();
        height = in.U16();
        highest = std::max<int>(highest, height);
    }
    const units_t units = may_be_coarse && highest <= kMaxCoarseHeight ? kCoarseUnits : kFineUnits;
    for (size_t i = 0; i < points.size(); ++i) {
        points[i].speed = static_cast<float>(raw[i].first * units.speed);
        points[i].altitude = static_cast<float>(raw[i].second * units.height);
    }
}

// A point has only its time of day: when that falls by more than half a day, midnight has passed.
void ReadDopsAndTimes(byte_reader_t in, std::span<track_point_info_t> points, const calendar_time_t& date) {
    const time_zone_t zone;
    std::optional<double> day = ToOleDate(date);
    double previous = 0;
    for (track_point_info_t& point : points) {
        const uint32_t bits = in.U32();
        point.dop = static_cast<float>((bits & 0xFF) * kDopUnit);
        const double time = ((bits >> 20 & 31) * 3600.0 + (bits >> 14 & 63) * 60 + (bits >> 8 & 63)) / kSecondsPerDay;
        if (!day)
            continue;
        const double its_day = *day + (previous - time > 0.5);
        point.time = zone.ToUtc(its_day + time);
        // A point that had no time looks like midnight, and must not move the points after it to the next day.
        if (time != 0) {
            day = its_day;
            previous = time;
        }
    }
}

void ReadTrack(gps_reader_t& reader, track_format_t format, const track_header_t& header, uint32_t block) {
    const byte_reader_t file(reader.Data());
    byte_reader_t in = file.At(block);
    std::vector<point_t> points(std::min<size_t>({header.count, kMaxPoints, in.Remaining() / (2 * sizeof(int32_t))}));
    std::ranges::generate(points, [&] { return ReadPosition(in); });

    track_info_t info;
    if (HasPointData(format)) {
        info.hidden = !header.displayed;
        info.point_data.resize(points.size());
    }
    if (format == kTrl3CF) {
        ReadSpeedsAndHeights(file.At(block + kSpeedsOffset), info.point_data, false);
        ReadDopsAndTimes(file.At(block + kTimesOffset), info.point_data, header.date);
    } else if (format == kTrl && !points.empty()) {
        // The first point has none.
        ReadSpeedsAndHeights(file.At(block + kSpeedsOffset + sizeof(uint32_t)), std::span(info.point_data).subspan(1),
                             LayoutOf(format).magic.IsIn(reader.Data()));
    }
    Name(NewTrack(reader.Map(), std::move(points), std::move(info), reader.Source(block, file.Size())), header.name,
         header.comment);
}

void LogTlgStamp(byte_reader_t trailer) {
    trailer.Skip(2 * sizeof(uint32_t));
    const uint32_t date = trailer.U32();
    const uint32_t time = trailer.U32();
    LogMessage("* Date: %02d-%02d-%04d", date & 0xFF, date >> 8 & 15, (date >> 12 & 15) + 1990);
    LogMessage("* Time: %02d:%02d:%02d", time >> 14 & 31, time >> 8 & 63, time & 63);
}

uint32_t DopToRaw(std::optional<float> dop) {
    return std::clamp(RoundToInt(dop.value_or(0) / kDopUnit), 0, UINT8_MAX);
}

// A speed or a height in an image's raw unit. What the two bytes cannot hold is counted, where `lost` is given.
struct measure_t {
    const char* plural;
    const char* unit_name;
    double units_t::*unit_of;

    uint16_t ToRaw(std::optional<float> value, const units_t& units, lost_values_t* lost) const {
        const double unit = units.*unit_of;
        if (!value) {
            if (lost)
                lost->Count(Format("%s that are missing are saved as 0 %s", plural, unit_name));
            return 0;
        }
        const double raw = std::floor(*value / unit + 0.5);
        if (raw < 0) {
            if (lost)
                lost->Count(Format("%s below 0 %s are saved as 0 %s", plural, unit_name, unit_name));
            return 0;
        }
        if (!(raw <= UINT16_MAX)) {
            const double largest = UINT16_MAX * unit;
            if (lost)
                lost->Count(
                    Format("%s above %g %s are saved as %g %s", plural, largest, unit_name, largest, unit_name));
            return UINT16_MAX;
        }
        return static_cast<uint16_t>(raw);
    }
};

constexpr measure_t kSpeed{"Speeds", "km/h", &units_t::speed};
constexpr measure_t kHeight{"Heights", "m", &units_t::height};

// The reader of TRL 500/600 takes a track whose heights all fit the coarse units for one logged in them, so such a
// track is written in them. Its first point has no data there.
units_t UnitsOf(track_format_t format, const exported_segment_t& segment, size_t count) {
    if (format != kTrl)
        return kFineUnits;
    int highest = 0;
    for (size_t i = 1; i < count; ++i)
        highest = std::max<int>(highest, kHeight.ToRaw(segment.PointData(i).altitude, kFineUnits, nullptr));
    return highest <= kMaxCoarseHeight ? kCoarseUnits : kFineUnits;
}

// Answers the local date of the first point that has a time.
// A point without a time reads back at midnight of the track's day, once some point has one.
calendar_time_t WriteDopsAndTimes(CFileWriter& out, const exported_segment_t& segment, size_t count,
                                  lost_values_t& lost) {
    const time_zone_t zone;
    std::optional<calendar_time_t> first;
    size_t untimed = 0;
    for (size_t i = 0; i < count; ++i) {
        const track_point_info_t& point = segment.PointData(i);
        const auto local = point.time ? ToCalendarTime(zone.ToLocal(*point.time)) : std::nullopt;
        const calendar_time_t time = local.value_or(calendar_time_t());
        out.PutU32(DopToRaw(point.dop) | time.second << 8 | time.minute << 14 | time.hour << 20);
        first = first ? first : local;
        untimed += !local;
    }
    if (first && untimed > 0)
        lost.Count("Times that are missing are saved as midnight", untimed);
    return first.value_or(calendar_time_t());
}

void WriteTrack(image_builder_t& image, track_format_t format, uint32_t slot, const exported_segment_t& segment,
                lost_values_t& lost) {
    const uint32_t block = LayoutOf(format).BlockOffset(slot);
    track_header_t header{.count = static_cast<uint16_t>(std::min<size_t>(segment.points.size(), kMaxPoints)),
                          .name = segment.object.label,
                          .comment = segment.object.comment,
                          .in_use = true,
                          .displayed = !HasPointData(format) || !GpsInfoOrEmpty<track_info_t>(segment.object).hidden};
    if (header.name.size() >= kNameSize)
        lost.Count(Format("Names longer than %zu characters are cut", kNameSize - 1), 1, "track");
    CFileWriter& out = image.At(block);
    for (const point_t point : segment.points.first(header.count))
        WritePosition(out, point);
    if (HasPointData(format)) {
        image.At(block + kSpeedsOffset);
        const units_t units = UnitsOf(format, segment, header.count);
        for (size_t i = 0; i < header.count; ++i) {
            // What TRL 500/600 keeps of the first point is never read.
            lost_values_t* point_lost = i == 0 && format == kTrl ? nullptr : &lost;
            out.PutU16(kSpeed.ToRaw(segment.PointData(i).speed, units, point_lost));
            out.PutU16(kHeight.ToRaw(segment.PointData(i).altitude, units, point_lost));
        }
    }
    if (format == kTrl3CF)
        header.date = WriteDopsAndTimes(image.At(block + kTimesOffset), segment, header.count, lost);
    WriteTrackHeader(image.At(LayoutOf(format).HeaderOffset(slot)), header);
}

}  // namespace

bool CTrackImageLoader::Probe(std::string_view data) const {
    const layout_t& layout = LayoutOf(format_);
    if (data.size() < layout.HeaderOffset(layout.slots))
        return false;
    if (!HasPointData(format_))
        return layout.magic.IsIn(data);
    return magic_t{layout.magic.offset, kAlanOldMagic}.IsIn(data) ||
           magic_t{layout.magic.offset, kAlanNewMagic}.IsIn(data);
}

load_result_t CTrackImageLoader::Read(gps_reader_t& reader) {
    const layout_t& layout = LayoutOf(format_);
    const byte_reader_t file(reader.Data());
    if (format_ == kTlg)
        LogTlgStamp(file.At(layout.magic.offset));
    for (uint32_t slot = 0; slot < layout.slots; kLoaderProgress.Report(++slot, layout.slots)) {
        const track_header_t header = ReadTrackHeader(file.At(layout.HeaderOffset(slot)));
        const bool is_unsound =
            format_ == kTkl ? header.count == 0 : HasPointData(format_) && header.count > kMaxPoints;
        if (header.in_use && !is_unsound)
            ReadTrack(reader, format_, header, layout.BlockOffset(slot));
    }
    return load_result_t::kLoaded;
}

CTrackImageExport::CTrackImageExport(track_format_t format)
    : CGpsExport(LayoutOf(format).extension, LayoutOf(format).filter_text), format_(format) {}

void CTrackImageExport::Write(const map_t& map, CFileWriter& out) {
    const layout_t& layout = LayoutOf(format_);
    image_builder_t image(layout.FileSize());
    image.Put(layout.magic);
    uint32_t used = 0;
    bool lost_tracks = false;
    bool lost_points = false;
    lost_values_t lost_values(layout.name);
    const auto write_segment = [&](const exported_segment_t& segment) {
        if (segment.points.empty())
            return;
        if (used == layout.slots) {
            lost_tracks = true;
            return;
        }
        WriteTrack(image, format_, used++, segment, lost_values);
        lost_points = lost_points || segment.points.size() > kMaxPoints;
    };
    VisitGpsItems(map, {.segment = write_segment});
    if (format_ == kTkl) {
        CFileWriter& trailer = image.At(layout.magic.offset + layout.magic.Size());
        trailer.PutU32(UINT32_MAX);
        trailer.PutU8(0);
        trailer.PutU8(static_cast<uint8_t>(used));
    }

    if (lost_tracks)
        WarnOfLimit(Format("Only first %u tracks are saved.", used), layout.name);
    if (lost_points)
        WarnOfLimit(format_ == kTrk ? "Some points are not saved." : "Just 2500 points per track are saved.",
                    layout.name);
    lost_values.Tell();
    image.WriteTo(out);
}

}  // namespace holux
