// A COM port, opened for this program alone.
#pragma once

#include "devices/serial_link.h"
#include "platform/win/handle.h"

class serial_port_t final : public ISerialPort {
public:
    explicit serial_port_t(int number);

    bool IsOpen() const { return handle_ != nullptr; }
    void Configure(uint32_t baud_rate) override;
    std::string ReadWaiting() override;
    void Write(std::string_view bytes) override;

private:
    DWORD BytesWaiting() const;

    handle_holder_t handle_;
};
