// Plays the user of a modal dialog that a test opens on its own thread.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// `act` runs once, when the next dialog is up, and has to close it.
void WhenDialogShows(std::function<void(HWND dialog)> act);

// When the next message box is up: keeps its text in `message` and presses OK.
void WhenBoxShowsKeepItsText(std::string& message);
