// The panel from which a Garmin device is found, switched off, and asked for its maps, files and tracks. Main thread
// only.
#pragma once

// Hidden at first.
bool CreateGarminPanel();
// Showing it looks for the device; hiding it stops what runs.
void ShowGarminPanel();
void HideGarminPanel();
bool IsGarminPanelVisible();
// Stops what runs, without a word to the panel: for shut-down.
void StopGarminTransfer();
