#include "devices/win/serial_port.h"

#include <algorithm>

#include "core/format.h"

namespace {

constexpr DWORD kMaxReadSize = 1024;
constexpr BYTE kDataBits = 8;
constexpr COMMTIMEOUTS kTimeouts = {
    .ReadIntervalTimeout = 100,
    .ReadTotalTimeoutMultiplier = 10,
    .ReadTotalTimeoutConstant = 10,
    .WriteTotalTimeoutMultiplier = 10,
    .WriteTotalTimeoutConstant = 10,
};

}  // namespace

serial_port_t::serial_port_t(int number)
    : handle_(CreateFileA(Format("COM%d", number).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                          nullptr)) {}

void serial_port_t::Configure(uint32_t baud_rate) {
    DCB state = {.DCBlength = sizeof state};
    GetCommState(handle_, &state);
    state.BaudRate = baud_rate;
    state.ByteSize = kDataBits;
    state.fParity = FALSE;
    state.StopBits = ONESTOPBIT;
    SetCommState(handle_, &state);
    COMMTIMEOUTS timeouts = kTimeouts;
    SetCommTimeouts(handle_, &timeouts);
    PurgeComm(handle_, PURGE_TXCLEAR | PURGE_RXCLEAR);
}

DWORD serial_port_t::BytesWaiting() const {
    DWORD errors = 0;
    COMSTAT status{};
    return ClearCommError(handle_, &errors, &status) ? status.cbInQue : 0;
}

std::string serial_port_t::ReadWaiting() {
    const DWORD size = std::min(BytesWaiting(), kMaxReadSize);
    std::string bytes(size, '\0');
    DWORD read = 0;
    if (size > 0)
        ReadFile(handle_, bytes.data(), size, &read, nullptr);
    bytes.resize(read);
    return bytes;
}

void serial_port_t::Write(std::string_view bytes) {
    DWORD written = 0;
    WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    FlushFileBuffers(handle_);
}
