#include "editing/document/save_document.h"

#include "core/document.h"
#include "core/file_writer.h"
#include "core/message_boxes.h"
#include "core/out_of_memory.h"
#include "core/stopwatch.h"
#include "core/typed_file_names.h"
#include "editing/document/load_request.h"
#include "editing/undo.h"
#include "formats/map/file_types.h"
#include "resources/string_ids.h"

namespace {

// Owns the status bar for the stages of a save or an export.
struct stage_status_t {
    ~stage_status_t() { SetStatusReady(); }

    void Begin(string_id_t text) const {
        SetStatusText(GetResString(text));
        SetProgress(0);
    }
};

// What the step answers; false, after telling the user, when it throws.
bool RunReportingExceptions(const std::function<bool()>& step) {
    try {
        return step();
    } catch (const COutOfMemory& error) {
        error.Report();
    } catch (const std::exception& error) {
        ShowErrorBox("Unhandled exception: %s.", error.what());
    }
    return false;
}

bool WriteDocument(CMapSaver& saver, CAtomicFile& file, const std::string& path) {
    return saver.Save(&file, path, g_Map) && CommitOrReport(file);
}

}  // namespace

bool SaveDocument(const file_type_t& format, const std::string& name) {
    // The document keeps the path, and shows it in the title and the recent files.
    const std::optional<std::string> full_path = FullPathWithinLimit(name);
    if (!full_path)
        return false;
    const std::string& path = *full_path;
    const std::unique_ptr<CMapSaver> saver = format.saver();
    const std::lock_guard lock(g_MapLock);
    const stage_status_t status;
    status.Begin(IDS_PREPARING_SAVE);
    if (!RunReportingExceptions([&] { return saver->Prepare(g_Map); }))
        return false;

    const stopwatch_t stopwatch;
    CAtomicFile file(path);
    if (!file.IsOpen()) {
        ShowErrorBox("Can't open file\n%s.", path.c_str());
        return false;
    }
    ClearLog();
    LogMessage("Saving map to file '%s'...", path.c_str());
    status.Begin(IDS_SAVING);
    if (!RunReportingExceptions([&] { return WriteDocument(*saver, file, path); })) {
        LogMessage("Saving has failed.");
        return false;
    }

    LogWarningTotal();
    LogMessage("Save time %0.2f s", stopwatch.Seconds());
    ClearUndoRedo();
    g_MapModified = false;
    g_DocumentFormat = &format;
    g_DocumentPath = path;
    return true;
}

bool HasSavePath() {
    return g_DocumentFormat && !g_DocumentFormat->in_menu && !g_DocumentPath.empty();
}

bool CanSaveInPlace() {
    return g_MapModified && HasSavePath();
}

void ExportDocument(const file_type_t& format) {
    const stage_status_t status;
    RunReportingExceptions([&] {
        const std::unique_ptr<CMapSaver> saver = format.saver();
        const std::lock_guard lock(g_MapLock);
        status.Begin(IDS_PREPARING_EXPORT);
        if (!saver->Prepare(g_Map))
            return false;
        status.Begin(IDS_EXPORTING);
        return saver->Save(nullptr, g_DocumentPath, g_Map);
    });
}

bool CheckExportPreconditions() {
    const std::lock_guard lock(g_MapLock);
    bool has_map_objects = false;
    g_Map.ForEachLiveObject([&](const rgn_t& object) { has_map_objects = has_map_objects || !object.IsGpsItem(); });
    if (!has_map_objects) {
        ShowErrorBox(
            "There are no vector data to export.\n\n"
            "NOTE: raster maps should be vectorized before loading to GPS receiver,\n"
            "and tracks and waypoints should be converted to map objects.");
        return false;
    }
    if (g_Map.no_header || g_Map.levels.empty()) {
        ShowErrorBox("The map has no header data or zoom levels.\nPlease check settings in 'File | Map Properties'.");
        return false;
    }
    return true;
}
