// The commands of the Help menu.
#include <windows.h>

#include <shellapi.h>

#include "core/host.h"
#include "resources/command_ids.h"
#include "resources/string_ids.h"
#include "shell/about_dialog.h"
#include "shell/app.h"
#include "shell/commands/command_table.h"

namespace {

void OpenWebPage() {
    ShellExecuteA(g_MainWindow, "open", GetResString(IDS_WEB_PAGE), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace

std::span<const command_t> HelpCommands() {
    static const command_t commands[] = {
        {IDM_HELP_WEB_PAGE, kAllowed, OpenWebPage},
        {IDM_HELP_ABOUT, kAllowed, [] { ShowAboutDialog(g_MainWindow); }},
    };
    return commands;
}
