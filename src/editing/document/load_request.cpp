#include "editing/document/load_request.h"

#include <algorithm>

#include "core/document.h"
#include "core/out_of_memory.h"
#include "core/stopwatch.h"
#include "editing/map_actions.h"
#include "formats/map/load_map_file.h"
#include "platform/files.h"

namespace {

// For the reports of a load: one that finds no room is left out, and what the load did is still told by its result.
template <typename Report>
void ReportIfRoom(Report report) noexcept {
    try {
        report();
    } catch (const std::exception&) {
    }
}

// A private map, and the file that names the document should the map become it.
struct loaded_map_t {
    map_t map;
    std::string path;
    const file_type_t* format = nullptr;
    uint64_t size = 0;  // Of its file.
};

class load_run_t {
public:
    explicit load_run_t(bool replace) : replace_(replace) {}

    void LoadAll(const std::vector<std::string>& paths) {
        Guarded([&] {
            for (const std::string& path : paths) {
                if (&path != &paths.front())
                    LogMessage("%s", "");
                if (!LoadOne(path))
                    break;
            }
        });
        g_CancelFlag = false;
        // GPS data come last, so that a map among the files names the document whatever their order.
        if (!gps_data_.map.IsEmpty() && !declined_)
            Guarded([&] { RunOnMainThread([&] { Place(gps_data_); }); });
    }

    bool HasPlacedData() const { return placed_; }
    bool HasReadFile() const { return has_read_file_; }
    bool MustShowLog() const { return show_log_; }

private:
    // Running out of memory must not take the open map with it.
    void Guarded(const std::function<void()>& step) {
        try {
            step();
        } catch (const std::exception&) {
            ReportIfRoom(LogLoadException);
            Fail();
        }
    }

    void Fail() {
        show_log_ = true;
        ReportIfRoom([] { LogMessage("ERROR: loading has terminated."); });
    }

    // False when the remaining files are not to be loaded.
    bool LoadOne(const std::string& path) {
        LogMessage("Loading data from file '%s'...", path.c_str());
        loaded_map_t loaded;
        loaded.path = path;
        loaded_file_t file;
        if (path.size() < kMaxPathSize)
            file = LoadMapFile(path, loaded.map);
        else
            LogWarning("Can't open file '%s'.", path.c_str());
        loaded.format = file.format;
        loaded.size = file.size;

        switch (file.result) {
            case load_result_t::kLoaded: Accept(loaded); return !declined_;
            case load_result_t::kCancelled: LogMessage("Loading was canceled by user request."); return true;
            case load_result_t::kInterrupted:
                LogMessage("Loading was interrupted by user request.");
                show_log_ = true;
                return false;
            default: Fail(); return false;
        }
    }

    void Accept(loaded_map_t& loaded) {
        has_read_file_ = true;
        if (replace_)
            RunOnMainThread([&] { AddRecentFile(loaded.path); });

        if (loaded.format && loaded.format->wtr) {
            if (gps_data_.map.IsEmpty())
                std::swap(gps_data_, loaded);
            else
                gps_data_.map.Merge(loaded.map);
        } else if (IsCompatibleTypeSet(loaded.map)) {
            RunOnMainThread([&] {
                const memory_need_t need(LoadNeed(loaded.size));
                Place(loaded);
            });
        } else {
            LogWarning("Sorry, the map can't be joined with previously loaded data due to different type set.");
            show_log_ = true;
        }
    }

    void Place(loaded_map_t& loaded) {
        if (!placed_ && !replace_) {
            // As an action, so that the map is marked modified and the user may keep the history instead.
            placed_ = AddMap(loaded.map);
            declined_ = !placed_;
            return;
        }
        const std::lock_guard lock(g_MapLock);
        if (std::exchange(placed_, true)) {
            g_Map.Merge(loaded.map);
        } else {
            g_Map.Swap(loaded.map);
            g_DocumentPath = loaded.path;
            g_DocumentFormat = loaded.format;
        }
    }

    bool replace_;
    loaded_map_t gps_data_;
    bool has_read_file_ = false;
    bool placed_ = false;
    bool declined_ = false;
    bool show_log_ = false;
};

bool DocumentHasBounds() {
    const std::lock_guard lock(g_MapLock);
    return !g_Map.bbox.IsEmpty();
}

}  // namespace

load_request_t::load_request_t(const std::vector<std::string>& paths, bool replace) : replace_(replace) {
    for (const std::string& path : paths) {
        std::string full = FullPath(path);
        if (std::ranges::find(paths_, full) == paths_.end())
            paths_.push_back(std::move(full));
    }
}

bool load_request_t::Run() const {
    ClearLog();
    const stopwatch_t stopwatch;
    load_run_t run(replace_);
    run.LoadAll(paths_);

    const bool is_empty = run.HasReadFile() && !DocumentHasBounds();
    ReportIfRoom([&] {
        LogWarningTotal();
        LogMessage("Load time is %0.2f s.", stopwatch.Seconds());
        if (is_empty)
            LogMessage("ERROR: The map is empty.");
    });
    // By the main thread, as the rest of the load's outcome: shown by this one at the edge of memory, the system's
    // layout of the log's lines could run out halfway, which ended the program.
    if (run.MustShowLog() || is_empty)
        ReportIfRoom([] { RunOnMainThread(ShowLogDialog); });
    return run.HasPlacedData() && !is_empty;
}
