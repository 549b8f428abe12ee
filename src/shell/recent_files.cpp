#include "shell/recent_files.h"

#include <shlobj.h>

#include <vector>

#include "core/document.h"
#include "core/format.h"
#include "core/typed_file_names.h"
#include "platform/code_pages.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "resources/command_ids.h"
#include "shell/document_commands.h"
#include "shell/menus.h"

namespace {

constexpr int kMaxRecentFiles = IDM_RECENT_LAST - IDM_RECENT_FIRST + 1;

// Newest first, as the settings hold them: a name stored by hand may have letters that the code page lacks, and can
// then be opened by no name of the program's.
std::vector<std::u16string> g_RecentFiles;

std::string SettingName(int index) {
    return Format("Recent%d", index);
}

bool IsOnFixedDrive(const std::u16string& path) {
    constexpr size_t kRootLength = 3;
    return path.size() >= kRootLength &&
           GetDriveTypeW(reinterpret_cast<const wchar_t*>(path.substr(0, kRootLength).c_str())) == DRIVE_FIXED;
}

}  // namespace

void LoadRecentFiles() {
    g_RecentFiles.clear();
    for (int index = 0; index < kMaxRecentFiles; ++index) {
        std::u16string path = ReadSettingSystemString(SettingName(index).c_str());
        if (path.empty())
            break;
        g_RecentFiles.push_back(std::move(path));
    }
    RebuildRecentFilesMenu();
}

void AddRecentFile(const std::string& path) {
    const std::u16string entry = ToUtf16(path);
    std::erase(g_RecentFiles, entry);
    g_RecentFiles.insert(g_RecentFiles.begin(), entry);
    if (std::ssize(g_RecentFiles) > kMaxRecentFiles)
        g_RecentFiles.pop_back();
    for (int index = 0; index < std::ssize(g_RecentFiles); ++index)
        WriteSettingSystemString(SettingName(index).c_str(), g_RecentFiles[index]);
    RebuildRecentFilesMenu();
    SHAddToRecentDocs(SHARD_PATHA, path.c_str());
}

void RebuildRecentFilesMenu() {
    const HMENU menu = GetFileMenu();
    for (int command = IDM_RECENT_FIRST; command <= IDM_RECENT_LAST; ++command)
        DeleteMenu(menu, command, MF_BYCOMMAND);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    for (int index = 0; index < std::ssize(g_RecentFiles); ++index) {
        const std::string shown = FromUtf16Marked(g_RecentFiles[index]);
        const std::string text = Format("&%d %s", index, ShortenForMenu(shown).c_str());
        AppendMenuA(menu, g_Busy ? MF_GRAYED : MF_ENABLED, IDM_RECENT_FIRST + index, text.c_str());
    }
    RemoveRedundantSeparators(menu);
}

void OpenRecentFile(int index) {
    if (index >= std::ssize(g_RecentFiles))
        return;
    // A copy: the load reorders the list.
    if (std::optional<std::string> path = UsableFileName(g_RecentFiles[index]))
        OpenMapFile(*path, true);
}

bool IsRecentFileAvailable(int index) {
    if (index >= std::ssize(g_RecentFiles))
        return false;
    // Looking for a file on a removable or network drive could stall every refresh of the menus. A name that cannot be
    // used stays available, to tell the user why.
    const std::u16string& path = g_RecentFiles[index];
    const std::optional<std::string> name = FileNameFromSystem(path);
    return !name || !IsOnFixedDrive(path) || FileExists(*name);
}
