// The level items of the View menu. RebuildLevelsMenu is declared in core/host.h.
#pragma once

// Puts the radio mark on the current level.
void CheckLevelMenu();
