// How the property sheets show the texts that the map keeps in the form of its file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/rgn.h"

// An edit box breaks lines only at CR LF.
std::string WithCrLf(std::string_view text);

// The header keeps the lines of the copyright apart with "|".
std::string CopyrightToLines(std::string_view copyright);
std::string CopyrightFromLines(std::string_view lines);

// The "[...]" line with which a kept section begins, after blanks and comments.
std::optional<std::string_view> SectionHead(std::string_view section);

// Of each line the key with its "=", and the value.
std::vector<std::pair<std::string_view, std::string_view>> SplitExtraText(std::string_view text);

// "Restaurant (0x2a00, point)": what the object would be with that code.
std::string ObjectTypeText(const rgn_t& object, uint16_t code);
