// The protocols in which a receiver reports its position, and the loop that tries them in turn on a port.
#pragma once

#include "devices/gps/gps_fix.h"
#include "devices/serial_link.h"

// Called on the port's thread.
class IGpsListener {
public:
    virtual ~IGpsListener() = default;

    virtual void OnFix(const gps_fix_t& fix) = 0;
    // The next position does not continue the last.
    virtual void OnGap() = 0;
    virtual void SetStatus(const std::string& text) = 0;
};

enum class gps_traffic_t { kNothingYet, kRecognised, kFailure };

class CGpsProtocol {
public:
    CGpsProtocol(ISerialPort& port, IGpsListener& listener) : port_(port), listener_(listener) {}
    virtual ~CGpsProtocol() = default;

    virtual const char* GetName() const = 0;
    virtual void Open(ticks_t now) = 0;
    virtual void Close() {}
    virtual gps_traffic_t OnData(std::string_view bytes, ticks_t now) = 0;
    // For every poll that finds no bytes.
    virtual gps_traffic_t OnIdle(ticks_t now) = 0;

protected:
    ISerialPort& port_;
    IGpsListener& listener_;
};

// Returns when the search is stopped, or has found the receiver on another port.
void ListenForGps(ISerialPort& port, int port_number, IPortSearch& search, IGpsListener& listener);
