// Plays the user of a modal dialog that a test opens on its own thread.
#pragma once

#include <windows.h>

#include <functional>

// `act` runs once, when the next dialog is up, and has to close it.
void WhenDialogShows(std::function<void(HWND dialog)> act);
