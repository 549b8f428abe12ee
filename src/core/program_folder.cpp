#include "core/program_folder.h"

#include "core/message_boxes.h"
#include "core/paths.h"
#include "core/typed_file_names.h"
#include "platform/code_pages.h"
#include "platform/files.h"

std::optional<std::string> ProgramPath() {
    return FileNameFromSystem(ExecutablePath());
}

std::optional<std::string> ProgramFolder() {
    const std::optional<std::string> path = ProgramPath();
    return path ? std::optional<std::string>(PathFolder(*path)) : std::nullopt;
}

void ReportUnusableProgramFolder() {
    if (ProgramPath())
        return;
    const std::string folder(PathFolder(FromUtf16Marked(ExecutablePath())));
    ShowErrorBox(
        "The program's folder cannot be used: the system's code page lacks some of the letters of its name, shown here "
        "as '?'.\n%s\n\nThe program is not registered for automation or for opening files, records no GPS tracks, and "
        "reads no shortcut, type name or transliteration tables and no languages. Move it into a folder whose name "
        "the code page holds.",
        folder.c_str());
}
