// What the protocols need from outside: a port, a clock, and the signals of the search that they are part of. The
// program gives them Windows' own (devices/win); the tests give them a clock that jumps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Milliseconds. The count wraps around, so only differences mean something.
using ticks_t = uint32_t;

constexpr ticks_t kPollInterval = 20;
// Between the loss of a receiver and the next attempt.
constexpr ticks_t kRetryPause = 2000;

class ISerialPort {
public:
    virtual ~ISerialPort() = default;

    // Sets the speed, 8 data bits, one stop bit and short time-outs, and drops whatever waits in either direction.
    virtual void Configure(uint32_t baud_rate) = 0;
    // Never waits: empty when nothing has come, or the port has failed.
    virtual std::string ReadWaiting() = 0;
    // A failure shows only as the receiver's silence.
    virtual void Write(std::string_view bytes) = 0;
};

// A receiver is looked for on several ports at once, by a thread for each.
class IPortSearch {
public:
    virtual ~IPortSearch() = default;

    virtual ticks_t Now() const = 0;
    // These answer false when the time has passed without the signal.
    virtual bool WaitForStop(ticks_t time) = 0;
    virtual bool WaitForStopOrFound(ticks_t time) = 0;
    virtual void SetFound(bool found) = 0;

    // The pause between two polls of a port. False when its thread has to end: the search was stopped, or the
    // receiver has answered on another port.
    bool PauseBeforePoll(bool found_here) {
        return !(found_here ? WaitForStop(kPollInterval) : WaitForStopOrFound(kPollInterval));
    }
};
