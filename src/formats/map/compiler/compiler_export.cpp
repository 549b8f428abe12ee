#include "formats/map/compiler/compiler_export.h"

#include "core/document.h"
#include "core/host.h"
#include "core/message_boxes.h"
#include "editing/document/save_document.h"
#include "formats/map/file_types.h"
#include "formats/map/img/img_saver.h"
#include "resources/compiler_export_ids.h"

using namespace std::string_view_literals;

bool CGPSMapperExport::CanSave(const map_t& map) const {
    return CGarminImgSaver().CanSave(map);
}

bool CGPSMapperExport::Save(IOutput*, const std::string& path, map_t& map) {
    if (!CheckExportPreconditions())
        return false;
    if (!CanSave(map)) {
        ShowErrorBox("The type set of the map is not 'Garmin'.");
        return false;
    }
    // The compiler reads the file, not the document.
    if (g_MapModified || !g_DocumentFormat || g_DocumentFormat->id != "polish"sv) {
        ShowErrorBox("Please save the map in Polish format before export.");
        return false;
    }
    const std::optional<std::string> target =
        ShowSaveFileDialog("img", "Garmin MapSource map (*.img)\0*.img\0"sv, path);
    if (target)
        RunCompilerDialog({.source = path, .target = *target});
    return target.has_value();
}

std::string compiler_job_t::CommandLine(const std::string& compiler) const {
    return Format(R"("%s" ac %s"%s" -o "%s")", compiler.c_str(), points_only ? "-i " : "", source.c_str(),
                  target.c_str());
}

void ReportCompilerExit(uint32_t exit_code, uint32_t milliseconds) {
    if (exit_code != 0) {
        ShowErrorBox(
            "cgpsmapper.exe has terminated with error code %d.\n\n"
            "(Please report the problem to the developer of cgpsmapper.exe: " COMPILER_WEB_ADDRESS ")",
            static_cast<int>(exit_code));
        return;
    }
    const auto seconds = static_cast<int>(milliseconds / 1000);
    ShowInfoBox("Export is complete!\nElapsed time: %02dh:%02dm:%02d.%02ds\n", seconds / 3600, seconds / 60 % 60,
                seconds % 60, static_cast<int>(milliseconds / 10 % 100));
}
