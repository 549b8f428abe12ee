// The ids of the string table, for GetResString.
#pragma once

enum string_id_t : int {
#define STRING(name, id, text) name = id,
#include "resources/string_table.inc"
#undef STRING
};
