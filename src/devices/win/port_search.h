// The threads that look for a receiver, one on each port, with the signals that they share. They keep the search
// alive, so one that a driver holds up can be left behind and harms no later search.
#pragma once

#include <atomic>
#include <memory>

#include "devices/serial_link.h"
#include "platform/win/handle.h"

constexpr int kAnyPort = 0;
constexpr char kNoPortText[] = "Unable to open any COM port.";

class CPortSearch : public IPortSearch, public std::enable_shared_from_this<CPortSearch> {
public:
    // Once, on a search that a shared_ptr owns. kAnyPort stands for COM1 to COM9.
    void Start(int port_number);
    // Waits for the threads, but for two seconds at most.
    void Stop();

    bool IsFound() const { return IsSet(found_, 0); }
    bool HasEnded() const { return IsSet(ended_, 0); }
    bool HasOpenedPort() const { return opened_; }

    ticks_t Now() const override { return GetTickCount(); }
    bool WaitForStop(ticks_t time) override { return IsSet(stop_, time); }
    bool WaitForStopOrFound(ticks_t time) override;
    void SetFound(bool found) override;

protected:
    // These run on the ports' threads, and must never wait for the main thread.
    virtual void Talk(ISerialPort& port, int port_number) = 0;
    // After the last of them.
    virtual void OnEnded() {}

private:
    static handle_holder_t MakeEvent();
    static bool IsSet(HANDLE event, ticks_t time);
    void StartPortThread(int port_number);
    void RunPort(int port_number);
    void CountPortEnded();

    handle_holder_t stop_ = MakeEvent();
    handle_holder_t found_ = MakeEvent();
    handle_holder_t ended_ = MakeEvent();
    std::atomic<int> thread_count_ = 0;
    std::atomic<bool> opened_ = false;
};
