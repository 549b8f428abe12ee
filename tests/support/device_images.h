// Images of Holux and ALAN receivers, put together byte by byte without the program's own tables.
#pragma once

#include <string>

// By the format's id. A track image has the track "Утро" (comment "Вода"), of three points that end at 33.5 S, 70.5 W,
// in its last slot. A waypoint image has "Ключ" and the hidden "Pit", and the route "Way" from the second to the first.
std::string DeviceImage(const std::string& format);
