// The context menus of the select tool, and those of their commands that the main window does not carry out.
#pragma once

// Nothing appears for an empty selection, or for one that mixes map objects, GPS items, images and height maps.
void ShowSelectionMenu();

// False when the command is none of these, or nothing is selected.
bool RunSelectionCommand(int command);
