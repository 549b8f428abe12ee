#include "devices/gps/win/live_position.h"

#include <mutex>

#include "devices/gps/gps_protocol.h"
#include "devices/gps/track_log.h"
#include "devices/gps/win/gps_panel.h"
#include "devices/win/port_search.h"
#include "shell/app.h"

namespace {

std::mutex g_GpsLock;
gps_fix_t g_GpsFix;
std::string g_GpsStatusText;
// However many fixes come while the main thread is busy, it gets one message.
std::atomic<bool> g_UpdatePosted = false;

void PostPanelUpdate() {
    if (g_UpdatePosted.exchange(true))
        return;
    PostToMainThread([] {
        g_UpdatePosted = false;
        UpdateGpsPanel();
    });
}

void SetGpsStatusText(const std::string& text) {
    const std::lock_guard lock(g_GpsLock);
    g_GpsStatusText = text;
    PostPanelUpdate();
}

class CGpsSearch final : public CPortSearch, private IGpsListener {
    void Talk(ISerialPort& port, int port_number) override { ListenForGps(port, port_number, *this, *this); }
    void OnEnded() override {
        if (!HasOpenedPort() && !WaitForStop(0))
            SetGpsStatusText(kNoPortText);
    }

    void OnFix(const gps_fix_t& fix) override { OnGpsFix(fix); }
    void OnGap() override { BeginGpsTrack(); }

    void SetFound(bool found) override {
        finder_ = found ? GetCurrentThreadId() : 0;
        CPortSearch::SetFound(found);
    }
    // A late "Trying..." of another port would stay for as long as the receiver talks.
    void SetStatus(const std::string& text) override {
        const std::lock_guard lock(status_lock_);
        if (const DWORD finder = finder_; finder == 0 || finder == GetCurrentThreadId())
            SetGpsStatusText(text);
    }

    std::mutex status_lock_;
    std::atomic<DWORD> finder_ = 0;  // The thread whose port has the receiver.
};

std::shared_ptr<CGpsSearch> g_GpsSearch;

}  // namespace

void StartGps() {
    StopGps();
    g_GpsSearch = std::make_shared<CGpsSearch>();
    g_GpsSearch->Start(kAnyPort);
}

void StopGps() {
    if (g_GpsSearch)
        std::exchange(g_GpsSearch, nullptr)->Stop();
}

bool IsGpsRunning() {
    return g_GpsSearch != nullptr;
}

void OnGpsFix(const gps_fix_t& fix) {
    WriteGpsTrackPoint(fix);
    const std::lock_guard lock(g_GpsLock);
    g_GpsFix = fix;
    PostPanelUpdate();
}

gps_fix_t GetGpsFix() {
    const std::lock_guard lock(g_GpsLock);
    return g_GpsFix;
}

std::string GetGpsStatusText() {
    const std::lock_guard lock(g_GpsLock);
    return g_GpsStatusText;
}
