// The dialogs in which the address sheet asks for the texts of an item.
#pragma once

#include <windows.h>

#include <optional>

#include "editing/address/address_tables.h"
#include "shell/dialogs/list_view.h"

// True, with the texts changed, for OK.
bool EditNameAndCode(HWND parent, fstring& name, fstring& abbreviation, const char* title);

struct new_address_item_t {
    fstring name;
    address_item_t* owner = nullptr;
};

// Asks for a name, and for one of the owners, which are listed in that order under the label.
std::optional<new_address_item_t> AskNewAddressItem(HWND parent, const char* label, const address_table_t& owners,
                                                    list_sort_t& order);
