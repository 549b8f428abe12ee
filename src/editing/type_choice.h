// What the user may choose from when asked for a type, and how a typed code is read.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/types/type_set.h"

// The set's records of that kind, in its order; with `in_use_only`, those that live objects of the document have.
std::vector<const rgn_type_t*> ListTypes(const type_set_t& type_set, rgn_kind_t kind, bool in_use_only);

// Hexadecimal after "0x", else decimal; the low 16 bits count.
std::optional<uint16_t> ParseTypeCode(std::string_view text);

// A document with the Null set, which has no types to choose from, first gets the default set as a step of its own.
const type_set_t& EnsureDocumentTypeSet();
