#include "shell/recent_files.h"

#include <shlobj.h>

#include <vector>

#include "core/document.h"
#include "core/format.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "resources/command_ids.h"
#include "shell/document_commands.h"
#include "shell/menus.h"

namespace {

constexpr int kMaxRecentFiles = IDM_RECENT_LAST - IDM_RECENT_FIRST + 1;

// Newest first.
std::vector<std::string> g_RecentFiles;

std::string SettingName(int index) {
    return Format("Recent%d", index);
}

bool IsOnFixedDrive(const std::string& path) {
    constexpr size_t kRootLength = 3;
    return path.size() >= kRootLength && GetDriveTypeA(path.substr(0, kRootLength).c_str()) == DRIVE_FIXED;
}

}  // namespace

void LoadRecentFiles() {
    g_RecentFiles.clear();
    for (int index = 0; index < kMaxRecentFiles; ++index) {
        std::string path = ReadSettingString(SettingName(index).c_str(), "");
        if (path.empty())
            break;
        g_RecentFiles.push_back(std::move(path));
    }
    RebuildRecentFilesMenu();
}

void AddRecentFile(const std::string& path) {
    std::erase(g_RecentFiles, path);
    g_RecentFiles.insert(g_RecentFiles.begin(), path);
    if (std::ssize(g_RecentFiles) > kMaxRecentFiles)
        g_RecentFiles.pop_back();
    for (int index = 0; index < std::ssize(g_RecentFiles); ++index)
        WriteSettingString(SettingName(index).c_str(), g_RecentFiles[index]);
    RebuildRecentFilesMenu();
    SHAddToRecentDocs(SHARD_PATHA, path.c_str());
}

void RebuildRecentFilesMenu() {
    const HMENU menu = GetFileMenu();
    for (int command = IDM_RECENT_FIRST; command <= IDM_RECENT_LAST; ++command)
        DeleteMenu(menu, command, MF_BYCOMMAND);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    for (int index = 0; index < std::ssize(g_RecentFiles); ++index) {
        const std::string text = Format("&%d %s", index, ShortenForMenu(g_RecentFiles[index]).c_str());
        AppendMenuA(menu, g_Busy ? MF_GRAYED : MF_ENABLED, IDM_RECENT_FIRST + index, text.c_str());
    }
    RemoveRedundantSeparators(menu);
}

void OpenRecentFile(int index) {
    // A copy: the load reorders the list.
    if (index < std::ssize(g_RecentFiles))
        OpenMapFile(std::string(g_RecentFiles[index]), true);
}

bool IsRecentFileAvailable(int index) {
    if (index >= std::ssize(g_RecentFiles))
        return false;
    // Looking for a file on a removable or network drive could stall every refresh of the menus.
    return !IsOnFixedDrive(g_RecentFiles[index]) || FileExists(g_RecentFiles[index]);
}
