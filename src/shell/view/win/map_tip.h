// The tooltip that names what lies under the resting mouse.
#pragma once

bool CreateMapTooltip();
// Shows the tip at the mouse pointer, or hides it when there is nothing to tell.
void UpdateMapTip();
void ShowMapTip(bool show);
