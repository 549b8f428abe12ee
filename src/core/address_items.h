// The postal address items of a map. Objects and items point at items of their own map, deleted ones too.
#pragma once

#include <cstdint>

#include "core/fstring.h"

struct address_item_t {
    fstring name;
    int32_t index = 0;  // Its number in the file; the text saver numbers the live items anew.
    bool marked = false;
    bool deleted = false;
};

struct country_t : address_item_t {
    fstring abbreviation;
    int32_t use_count = 0;

    bool IsDeleted() const { return deleted; }
};

// IsDeleted is also true of an item whose parent is missing or deleted: it does not exist for the saver and the
// dialogs.
struct region_t : address_item_t {
    fstring abbreviation;
    country_t* country = nullptr;
    int32_t use_count = 0;

    bool IsDeleted() const { return deleted || !country || country->IsDeleted(); }
};

struct city_t : address_item_t {
    region_t* region = nullptr;
    int32_t use_count = 0;
    bool indexed = false;

    bool IsDeleted() const { return deleted || !region || region->IsDeleted(); }
};

struct zip_t : address_item_t {
    bool IsDeleted() const { return deleted; }
};

struct highway_t : address_item_t {
    region_t* region = nullptr;

    bool IsDeleted() const { return deleted || !region || region->IsDeleted(); }
};
