// The recently used files at the end of the File menu. Main thread only.
#pragma once

#include <string>

void LoadRecentFiles();
void AddRecentFile(const std::string& path);
void RebuildRecentFilesMenu();

void OpenRecentFile(int index);
bool IsRecentFileAvailable(int index);
