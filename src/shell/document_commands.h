// The life of the open document as the user sees it: closing, opening and adding on the load thread, and saving.
// Main thread only. While IsModalDialogUp, nothing is closed, opened or cancelled.
#pragma once

#include <string>
#include <vector>

struct file_type_t;

// False when the user cancels, or wants the map saved and it is not.
bool PromptSaveModified();
// False when the prompt keeps the map open.
bool CloseMap();
// Leaves an empty document without asking, and keeps the log.
void ResetDocument();

// Open (`replace`) or Add. The load starts, and ends with kLoadFinishedMessage; false when it does not start.
bool OpenMapFiles(const std::vector<std::string>& paths, bool replace);
bool OpenMapFile(const std::string& path, bool replace);
// Keeps the windows alive meanwhile, and delivers kLoadFinishedMessage before it returns.
void WaitForLoadThread();
// Whether the last load to end put something into the document.
bool LastLoadPlacedData();
void CancelLoading();

// True when the map has been saved.
bool SaveMap(const file_type_t& format, const std::string& path);
bool SaveCurrentMap();
bool SaveMapAs();
