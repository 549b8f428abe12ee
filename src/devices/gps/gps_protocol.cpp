#include "devices/gps/gps_protocol.h"

#include "core/format.h"
#include "devices/gps/garmin_protocol.h"
#include "devices/gps/nmea_protocol.h"

namespace {

// False when the protocol has failed, and the next should be tried.
bool RunGpsProtocol(CGpsProtocol& protocol, ISerialPort& port, int port_number, IPortSearch& search,
                    IGpsListener& listener) {
    listener.SetStatus(Format("Trying %s...", protocol.GetName()));
    protocol.Open(search.Now());
    bool locked_on = false;
    while (search.PauseBeforePoll(locked_on)) {
        const std::string bytes = port.ReadWaiting();
        const bool idle = bytes.empty();
        const gps_traffic_t traffic = idle ? protocol.OnIdle(search.Now()) : protocol.OnData(bytes, search.Now());
        if (traffic == gps_traffic_t::kFailure) {
            if (locked_on) {
                search.SetFound(false);
                listener.SetStatus(idle ? "No data detected." : "Protocol failure.");
                search.WaitForStop(kRetryPause);
            }
            return false;
        }
        if (traffic == gps_traffic_t::kRecognised && !idle && !locked_on) {
            locked_on = true;
            search.SetFound(true);
            listener.SetStatus(Format("%s over COM%d", protocol.GetName(), port_number));
        }
    }
    return true;
}

}  // namespace

void ListenForGps(ISerialPort& port, int port_number, IPortSearch& search, IGpsListener& listener) {
    CGarminProtocol garmin(port, listener);
    CNMEA0183 nmea(port, listener);
    CGpsProtocol* protocol = &garmin;
    CGpsProtocol* other = &nmea;
    while (!search.WaitForStopOrFound(0)) {
        const bool ended = RunGpsProtocol(*protocol, port, port_number, search, listener);
        protocol->Close();
        if (ended)
            return;
        listener.OnGap();
        std::swap(protocol, other);
    }
}
