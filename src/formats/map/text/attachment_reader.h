// The lines of a text map that attach other files: ;@FILE,"name" and ;@IMAGE,"name",dx,dy.
#pragma once

#include <string>
#include <string_view>

#include "core/map.h"
#include "formats/map/text/text_line.h"

bool IsAttachmentLine(std::string_view line);

// For text that is kept and written back: the writer makes these lines anew, so they would multiply with each save.
std::string WithoutAttachmentLines(std::string_view text);

// Loads the file that the line names and adds it to `attached`. A failure is reported, and changes nothing.
void LoadAttachment(const text_line_t& line, map_t& attached);
