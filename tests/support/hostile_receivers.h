// The receivers' rows of the table of hostile inputs: what a unit sends, and the code that listens to it.
#pragma once

#include "support/hostile_inputs.h"

// The bytes as they come down the line.
bool FeedNmeaStream(const hostile_input_t&, std::string_view bytes);
std::string PositionFrames(const hostile_input_t&);
bool FeedGarminStream(const hostile_input_t&, std::string_view bytes);

// The data of one packet, which gets a right checksum however it is damaged.
std::string PositionPacket(const hostile_input_t&);
bool FeedPositionPacket(const hostile_input_t&, std::string_view bytes);

// For the same reason a transfer is a script: the id, the size and the data of each packet.
std::string ProductTransfer(const hostile_input_t&);
bool FeedProductTransfer(const hostile_input_t&, std::string_view script);
std::string TrackTransfer(const hostile_input_t&);
bool FeedTrackTransfer(const hostile_input_t&, std::string_view script);
std::string MapListTransfer(const hostile_input_t&);
bool FeedMapListTransfer(const hostile_input_t&, std::string_view script);
