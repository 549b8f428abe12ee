#include "devices/gps/track_log.h"

#include <memory>
#include <mutex>
#include <utility>

#include "core/file_writer.h"
#include "core/message_boxes.h"
#include "core/ole_date.h"
#include "core/paths.h"
#include "formats/gpsdata/garmin_units.h"

namespace {

using namespace std::string_view_literals;

constexpr std::string_view kHeader =
    "MsRcd\0"
    "\x02\0\0\0Dh\0"
    "\x1A\0\0\0A\x9D\x01QX\0Aug  5 2006\0"
    "11:01:15\0"sv;
constexpr std::string_view kEndRecord = "\x02\0\0\0V\0\x01"sv;
// The length and the type, which the length does not count.
constexpr uint32_t kRecordHeadSize = 5;

bool HasMoved(point_t from, const gps_fix_t& fix) {
    const point_t to = *fix.position;
    const double tolerance = fix.horizontal_error.value_or(0) / kMetresPerDegree;
    return std::abs(to.y - from.y) > tolerance || std::abs((to.x - from.x) * XScaleAt(to.y)) > tolerance;
}

// Unlike a saved file, it has no older version to protect and grows in place.
class CTrackLog final : private IOutput {
public:
    explicit CTrackLog(file_t file) : file_(std::move(file)), writer_(*this) {
        writer_.Write(kHeader);
        BeginTrack();
    }

    void BeginTrack() {
        if (track_count_ > 0 && point_count_ == 0)
            return;
        record_start_ = writer_.Total();
        writer_.PutU32(0);
        writer_.PutU8('T');
        writer_.PutCString(Format("Track %03d", track_count_++));
        writer_.PutU8(0);   // Not displayed.
        writer_.PutU32(0);  // The default colour.
        count_position_ = writer_.Total();
        point_count_ = 0;
        writer_.PutU32(point_count_);
        FinishRecord();
    }

    void WritePoint(const gps_fix_t& fix) {
        if (!fix.position || (point_count_ > 0 && !HasMoved(last_point_, fix)))
            return;
        last_point_ = *fix.position;
        ++point_count_;
        writer_.PutU32(static_cast<uint32_t>(DegreesToSemicircles(last_point_.y)));
        writer_.PutU32(static_cast<uint32_t>(DegreesToSemicircles(last_point_.x)));
        PutLength(fix.altitude);
        writer_.PutU8(fix.time.has_value());
        writer_.PutU32(fix.time ? OleDateToUnixTime(*fix.time) : 0);
        PutLength(fix.depth);
        FinishRecord();
    }

    void Close() {
        if (writer_.Finish() && !file_.SyncAndClose())
            ShowPartialWriteError();
    }

private:
    bool Write(std::string_view bytes) override { return file_.Write(bytes); }
    bool Seek(uint32_t position) override { return file_.Seek(position); }

    void PutLength(std::optional<float> metres) {
        writer_.PutU8(metres.has_value());
        writer_.PutF64(metres.value_or(0));
    }

    // Makes the file whole; whatever comes next is written over the end record.
    void FinishRecord() {
        const uint32_t end = writer_.Total();
        writer_.Write(kEndRecord);
        writer_.Seek(record_start_);
        writer_.PutU32(end - record_start_ - kRecordHeadSize);
        writer_.Seek(count_position_);
        writer_.PutU32(point_count_);
        writer_.Seek(end);
    }

    file_t file_;
    CFileWriter writer_;
    int track_count_ = 0;
    uint32_t point_count_ = 0;
    point_t last_point_;
    uint32_t record_start_ = 0;
    uint32_t count_position_ = 0;
};

std::mutex g_TrackLogLock;
std::unique_ptr<CTrackLog> g_TrackLog;

void ReplaceLog(std::unique_ptr<CTrackLog> log) {
    {
        const std::lock_guard lock(g_TrackLogLock);
        std::swap(g_TrackLog, log);
    }
    // Outside the lock, for an error box must not hold up the ports.
    if (log)
        log->Close();
}

std::string NameAfterNow() {
    const calendar_time_t now = ToCalendarTime(time_zone_t().ToLocal(CurrentOleDate())).value_or(calendar_time_t());
    return Format("%d-%02d-%02d_%02d-%02d-%02d.mps", now.year, now.month, now.day, now.hour, now.minute, now.second);
}

}  // namespace

void OpenGpsTrackLog(const std::string& program_folder) {
    CloseGpsTrackLog();
    const std::string folder = JoinPath(program_folder, "Tracks");
    MakeFolder(folder);
    const std::string path = JoinPath(folder, NameAfterNow());
    RemoveFile(path);
    if (file_t file = file_t::CreateNew(path); file.IsOpen())
        ReplaceLog(std::make_unique<CTrackLog>(std::move(file)));
    else
        ShowErrorBox("Can't create file to write tracks:\n %s", path.c_str());
}

void CloseGpsTrackLog() {
    ReplaceLog(nullptr);
}

void BeginGpsTrack() {
    const std::lock_guard lock(g_TrackLogLock);
    if (g_TrackLog)
        g_TrackLog->BeginTrack();
}

void WriteGpsTrackPoint(const gps_fix_t& fix) {
    const std::lock_guard lock(g_TrackLogLock);
    if (g_TrackLog)
        g_TrackLog->WritePoint(fix);
}
