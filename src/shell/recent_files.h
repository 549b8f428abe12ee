// The recently used files at the end of the File menu. Main thread only.
#pragma once

// AddRecentFile is one of the functions that the engine calls.
#include "core/host.h"

void LoadRecentFiles();
void RebuildRecentFilesMenu();

void OpenRecentFile(int index);
bool IsRecentFileAvailable(int index);
