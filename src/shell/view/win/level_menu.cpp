#include "shell/view/win/level_menu.h"

#include "core/document.h"
#include "resources/command_ids.h"
#include "shell/app.h"
#include "shell/menus.h"
#include "shell/view/detail_levels.h"

namespace {

int LevelCount() {
    const std::lock_guard lock(g_MapLock);
    return static_cast<int>(g_Map.levels.size());
}

}  // namespace

void CheckLevelMenu() {
    const HMENU menu = GetLevelsMenu();
    const int level = GetCurrentLevel();
    const UINT checked = level == kAutomaticLevel ? IDM_VIEW_LEVEL_AUTO : IDM_LEVEL_FIRST + level;
    for (UINT id = IDM_VIEW_LEVEL_AUTO; id <= IDM_LEVEL_LAST; ++id)
        CheckMenuItem(menu, id, MF_UNCHECKED);
    CheckMenuRadioItem(menu, checked, checked, checked, MF_BYCOMMAND);
}

void RebuildLevelsMenu() {
    if (!IsMainThread())
        return RunOnMainThread(RebuildLevelsMenu);
    const HMENU menu = GetLevelsMenu();
    const int count = LevelCount();
    for (int level = 0; level <= IDM_LEVEL_LAST - IDM_LEVEL_FIRST; ++level) {
        DeleteMenu(menu, IDM_LEVEL_FIRST + level, MF_BYCOMMAND);
        if (level < count) {
            AppendMenuA(menu, level == count - 1 ? MF_GRAYED : MF_ENABLED, IDM_LEVEL_FIRST + level,
                        Format("Level&%d\tCtrl+%d", level, level).c_str());
        }
    }
    CheckLevelMenu();
}
