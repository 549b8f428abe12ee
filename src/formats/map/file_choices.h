// What the file dialogs and the Import and Export menus offer, derived from the registry of formats.
//
// A filter is a row of descriptions and patterns, each ended by a NUL; c_str() supplies the NUL that closes it.
#pragma once

#include <string>
#include <vector>

#include "formats/map/file_types.h"

// For Open and Add: all supported files, the native format, the other formats, all files.
std::string OpenDialogFilter();

// The full paths in the buffer of a multi-selection dialog: a folder and names, or one path, then an empty string.
std::vector<std::string> SplitMultiSelection(const char* buffer);

struct save_as_choices_t {
    std::vector<const file_type_t*> formats;  // Empty when no format can hold the map.
    std::string filter;                       // Of `formats`, in their order.
    int filter_index = 1;                     // From 1, as the dialog counts.
    std::string path;
    std::string default_extension;
};

// `format` is the document's, and may be null.
save_as_choices_t SaveAsChoices(const map_t& map, const std::string& path, const file_type_t* format);

// Command kFirstImportCommand + i imports ImportFormats()[i]; that is also the order of the menu.
constexpr int kFirstImportCommand = 2500;
std::vector<const file_type_t*> ImportFormats();

// Command kFirstExportCommand + i exports to ExportFormats()[i].
constexpr int kFirstExportCommand = 2600;
std::vector<const file_type_t*> ExportFormats();

struct export_menu_item_t {
    const char* text;
    int command;
    bool separator_before;
};

// The Export menu is a popup of this title with the items for `wtr`, a separator, and the other items.
constexpr const char* kWtrExportMenuTitle = "Attached waypoints/tracks/routes";
std::vector<export_menu_item_t> ExportMenuGroup(bool wtr);
