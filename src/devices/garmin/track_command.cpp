#include "devices/garmin/track_command.h"

#include <utility>

#include "core/byte_reader.h"
#include "core/ole_date.h"
#include "core/text_scan.h"
#include "formats/gpsdata/garmin_units.h"

namespace garmin {
namespace {

constexpr char kDefaultName[] = "ACTIVE LOG";
constexpr uint8_t kDefaultColor = 255;
constexpr float kNoValue = 1.0e25f;
constexpr progress_range_t kRecordProgress{1, 99};

std::optional<double> ToTime(uint32_t seconds) {
    if (seconds == 0 || seconds == INT32_MAX || seconds == UINT32_MAX)
        return std::nullopt;
    return static_cast<double>(seconds) / kSecondsPerDay + kGarminEpoch;
}

std::optional<float> ReadValue(byte_reader_t& in, std::optional<size_t> offset) {
    if (!offset)
        return std::nullopt;
    in.Seek(*offset);
    const float value = in.F32();
    return value == kNoValue || !std::isfinite(value) ? std::nullopt : std::optional(value);
}

}  // namespace

bool CGarminGetRecords::RequestRecords(device_command_t command) {
    command_ = command;
    expected_count_.reset();
    received_count_ = 0;
    return SendCommand(command);
}

bool CGarminGetRecords::OnData(packet_t packet, std::string_view data) {
    const bool is_word = data.size() == sizeof(uint16_t);
    const uint16_t word = byte_reader_t(data).U16();
    if (!expected_count_) {
        if (packet != packet_t::kRecords || !is_word)
            return false;
        expected_count_ = word;
    } else if (received_count_ < *expected_count_) {
        if (!OnRecord(packet, data, ++received_count_ == *expected_count_))
            return false;
    } else {
        if (packet != packet_t::kTransferComplete || !is_word || word != ToWire(Protocols().commands, command_))
            return false;
        Finish();
        return true;
    }
    SetProgress(kRecordProgress.PercentAt(received_count_, *expected_count_));
    return true;
}

bool CGarminGetTracks::Begin() {
    tracks.Clear();
    tracks.source_files.emplace_back();
    name_ = kDefaultName;
    info_ = {};
    points_.clear();
    part_ = 0;
    Log("Retreiving track data...");
    return RequestRecords(device_command_t::kTransferTracks);
}

bool CGarminGetTracks::OnRecord(packet_t packet, std::string_view data, bool is_last) {
    if (packet == packet_t::kTrackHeader)
        return OnHeader(data);
    if (packet != packet_t::kTrackPoint || !OnPoint(data))
        return false;
    if (is_last) {
        CloseTrack();
        Log(part_ > 0 ? Format("part %u done", part_ + 1) : "Done");
    }
    return true;
}

bool CGarminGetTracks::OnHeader(std::string_view data) {
    if (CloseTrack())
        Log("Done");
    name_ = kDefaultName;
    info_ = {};
    part_ = 0;
    if (const track_layout_t& layout = Protocols().tracks; layout.named_headers) {
        byte_reader_t in(data);
        info_.hidden = in.U8() == 0;
        const uint8_t color = in.U8();
        if (in.Failed() || (color > layout.highest_color && color != kDefaultColor))
            return false;
        if (color < std::size(kGarminColors))
            info_.color = kGarminColors[color];
        name_ = TrimRight(in.FixedString(in.Remaining()));
    }
    Log("\r\nRetreiving " + name_ + "...");
    return true;
}

bool CGarminGetTracks::OnPoint(std::string_view data) {
    const track_layout_t& layout = Protocols().tracks;
    byte_reader_t in(data);
    const float latitude = SemicirclesToDegrees(in.I32());
    const float longitude = SemicirclesToDegrees(in.I32());
    track_point_info_t details = {.time = ToTime(in.U32())};
    if (in.AtEnd())
        return false;
    details.altitude = ReadValue(in, layout.altitude);
    details.depth = ReadValue(in, layout.depth);
    details.temperature = ReadValue(in, layout.temperature);
    in.Seek(layout.new_track.value_or(0));
    const bool begins_track = layout.new_track && in.U8() != 0;
    if (in.Failed())
        return false;

    if (begins_track && CloseTrack())
        Log(Format("part %u done", ++part_) + "\r\nretreiving next part...");
    // Fitness devices log the pulse without a fix too, and give such a record the largest latitude.
    if (std::abs(latitude) > 90)
        return true;
    points_.push_back({longitude, latitude});
    info_.point_data.push_back(details);
    return true;
}

bool CGarminGetTracks::CloseTrack() {
    if (points_.empty())
        return false;
    NewTrack(tracks, std::exchange(points_, {}), info_, {&tracks.source_files.front()}).label = fstring(name_);
    info_.point_data.clear();
    return true;
}

}  // namespace garmin
