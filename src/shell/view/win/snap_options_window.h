// The floating toolbar that switches the kinds of snapping. It shows while the nodes or the create tool is current.
#pragma once

// Also reads the options.
bool CreateSnapOptionsWindow();
void ShowSnapOptionsWindow();
void HideSnapOptionsWindow();
// Presses the buttons whose menu items are checked.
void UpdateSnapToolbar();
