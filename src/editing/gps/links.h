// The links of waypoints, tracks and routes. They come from other people's files, and the shell runs whatever it is
// given, so only some may be opened.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// What to hand to the shell: a web or mail address, or the full path of an existing local file that is no program,
// script or shortcut. A relative path starts from `folder`.
std::optional<std::string> SafeLinkTarget(std::string_view link, std::string_view folder);
