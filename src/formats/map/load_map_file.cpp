#include "formats/map/load_map_file.h"

#include <algorithm>

#include "core/document.h"
#include "core/out_of_memory.h"
#include "core/progress.h"
#include "core/text_scan.h"
#include "platform/files.h"
#include "platform/memory.h"

namespace {

// Stops the cycles that names cannot show, such as those through links.
constexpr size_t kMaxNesting = 16;

// A load that runs on this thread. Files attach other files, so loads nest. What is logged meanwhile is about its file.
class running_load_t {
public:
    explicit running_load_t(const std::string& path) : path_(FullPath(path)), outer_(std::exchange(innermost_, this)) {}
    running_load_t(const running_load_t&) = delete;
    ~running_load_t() { innermost_ = outer_; }

    bool IsCircular() const {
        size_t depth = 0;
        for (const running_load_t* load = outer_; load; load = load->outer_) {
            if (EqualsNoCase(load->path_, path_) || ++depth == kMaxNesting)
                return true;
        }
        return false;
    }

private:
    static inline thread_local const running_load_t* innermost_ = nullptr;

    std::string path_;
    const log_source_t log_source_{path_};
    const running_load_t* outer_;
};

loaded_file_t LoadBytes(std::string_view data, const std::string& path, map_t& target) {
    const memory_need_t need(LoadNeed(data.size()));
    loaded_file_t loaded{.size = data.size()};
    found_loader_t found;
    RunCrashGuarded([&] {
        try {
            found = FindLoaderForFile(data, path);
            if (found.loader)
                loaded.result = target.Load(data, path, *found.loader);
            else if (g_CancelFlag)
                // The probes refuse a file that the key stopped them reading: its type is not known to be unknown.
                loaded.result = load_result_t::kInterrupted;
            else
                LogWarning("Unknown file type.");
        } catch (const std::exception&) {
            LogLoadException();
        }
    });
    if (found.wtr)
        g_WtrDataLoaded = true;
    loaded.format = found.saver;
    return loaded;
}

}  // namespace

loaded_file_t LoadMapFile(const std::string& path, map_t& target) {
    const running_load_t load(path);
    const mapped_file_t file(path);
    if (load.IsCircular())
        LogWarning("File '%s' is attached to itself.", path.c_str());
    else if (!file.WasOpened())
        LogWarning("Can't open file '%s'.", path.c_str());
    else if (file.LackedRoom())
        LogNoRoomFor(file.Size());
    else if (file.Bytes().empty())
        LogWarning("Can't read file '%s'.", path.c_str());
    else
        return LoadBytes(file.Bytes(), path, target);
    return {};
}

namespace {

void LogOutOfMemory(const COutOfMemory& error) {
    LogWarning("Not enough free memory.");
    LogMessage(" %0.3f MB requested, %0.3f MB free (but may be highly fragmented).", error.RequestedMegabytes(),
               error.FreeMegabytes());
}

}  // namespace

void LogNoRoomFor(uint64_t size) {
    LogOutOfMemory(COutOfMemory(size, FreeMemory()));
}

void LogLoadException() {
    try {
        throw;
    } catch (const COutOfMemory& error) {
        LogOutOfMemory(error);
    } catch (const std::exception& error) {
        LogMessage("Unhandled exception: %s.", error.what());
    }
}
