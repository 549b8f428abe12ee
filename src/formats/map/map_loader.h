// The interfaces of all file formats. A loader or saver is made for one operation and destroyed after it.
#pragma once

#include <string>
#include <string_view>

class IOutput;
struct map_t;

enum class load_result_t {
    kLoaded,
    kInterrupted,  // By g_CancelFlag.
    kCancelled,    // In the loader's own dialog; the other files of the request still load.
    kFailed,
};

class CMapLoader {
public:
    virtual ~CMapLoader() = default;

    // Whether the whole file looks like this format. Changes and logs nothing.
    virtual bool Probe(std::string_view data) const = 0;
    // Fills a fresh private map, never the document, and leaves the derived values to map_t::Validate.
    virtual load_result_t Load(std::string_view data, const std::string& path, map_t& map) = 0;
};

// Savers run under g_MapLock.
class CMapSaver {
public:
    virtual ~CMapSaver() = default;

    virtual bool CanSave(const map_t&) const { return true; }
    // An exporter shows its options here; false ends the operation quietly.
    virtual bool Prepare(map_t&) { return true; }
    // Save passes the output that will become the file at `path`. The Export menu passes no output and the document's
    // path: an exporter asks for its own target.
    virtual bool Save(IOutput* output, const std::string& path, map_t& map) = 0;
};
