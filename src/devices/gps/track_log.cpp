#include "devices/gps/track_log.h"

#include <memory>
#include <mutex>
#include <utility>

#include "core/file_writer.h"
#include "core/message_boxes.h"
#include "core/ole_date.h"
#include "core/paths.h"
#include "formats/gpsdata/mapsource/mapsource_file.h"

namespace {

using mapsource::layout_t;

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
        mapsource::WriteHeader(writer_, layout_t::kMps);
        BeginTrack();
    }

    void BeginTrack() {
        if (track_count_ > 0 && point_count_ == 0)
            return;
        record_start_ = writer_.Total();
        writer_.PutU32(0);
        writer_.PutU8(mapsource::kTrack);
        point_count_ = 0;
        mapsource::WriteTrackHead(writer_, Format("Track %03d", track_count_++), true, point_count_);
        count_position_ = writer_.Total() - uint32_t{sizeof point_count_};
        FinishRecord();
    }

    void WritePoint(const gps_fix_t& fix) {
        if (!fix.position || (point_count_ > 0 && !HasMoved(last_point_, fix)))
            return;
        last_point_ = *fix.position;
        ++point_count_;
        mapsource::WriteTrackPoint(writer_, last_point_,
                                   {.time = fix.time, .altitude = fix.altitude, .depth = fix.depth}, layout_t::kMps);
        FinishRecord();
    }

    void Close() {
        if (writer_.Finish() && !file_.SyncAndClose())
            ShowPartialWriteError();
    }

private:
    bool Write(std::string_view bytes) override { return file_.Write(bytes); }
    bool Seek(uint32_t position) override { return file_.Seek(position); }

    // Makes the file whole; whatever comes next is written over the end record.
    void FinishRecord() {
        const uint32_t end = writer_.Total();
        mapsource::WriteEndRecord(writer_);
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
