// The registry of file formats: every file that is opened, imported, saved or exported goes through it. It never
// changes, so any thread may read it.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/map/map_loader.h"

// One side of a format: its loader or its saver.
struct file_type_t {
    std::unique_ptr<CMapLoader> (*loader)() = nullptr;
    std::unique_ptr<CMapSaver> (*saver)() = nullptr;
    const char* id = "";              // Shared by the two sides.
    const char* extension_list = "";  // "mp;txt"
    const char* display_text = "";
    bool native = false;
    bool in_menu = false;  // Reached through the Import or Export menu, not through Open and Save as.
    bool wtr = false;      // Holds waypoints, tracks or routes.

    // Without their points; there is at least one.
    std::vector<std::string_view> Extensions() const;
    // For a file dialog: the display text and the patterns, each ended by a NUL.
    std::string Filter() const;
    // The saver of this format; null when it has none.
    const file_type_t* FindSaver() const;
};

// In the order in which they are probed and listed. Tests point it at tables of their own.
extern std::span<const file_type_t> g_FileTypes;

// Ignores case; null for an unknown id.
const file_type_t* FindSaverById(std::string_view id);
const file_type_t* FindNativeSaver();

struct found_loader_t {
    std::unique_ptr<CMapLoader> loader;  // Null when no format accepts the file.
    const file_type_t* saver = nullptr;
    bool wtr = false;
};

// The first loader that is registered for the path's extension and whose probe accepts the bytes.
found_loader_t FindLoaderForFile(std::string_view data, std::string_view path);
