// The set of tools, the current one, and the functions through which the windows reach it. Main thread only.
#pragma once

#include "shell/tools/tool.h"

// Selects the stored tool. False, and no tool is current, when one could not be initialised.
bool InitTools();
void DoneTools();
void ResetToolsOnMapClose();

// An unknown id selects the drag tool.
void SetCurrentTool(int id);
Tool GetCurrentToolId();
tool_shortcuts_t GetToolShortcutMode();

// These do nothing while the map is empty.
void ToolOnLButtonDown(int x, int y, unsigned keys);
void ToolOnLButtonUp(int x, int y, unsigned keys);
void ToolOnLButtonDblClk(int x, int y, unsigned keys);
void ToolOnRButtonDown(int x, int y, unsigned keys);
void ToolOnRButtonUp(int x, int y, unsigned keys);
void ToolOnMouseMove(int x, int y, unsigned keys);
void ToolOnPaint(HDC dc, const RECT& update);
bool ToolOnCommand(int command);
void ToolOnContextMenu(int x, int y);
void ToolOnActionCancel();
void ToolOnActionBack();
void ToolOnActionEnter();

// Ends a drag that will see no release of the button, if one is under way.
void AbortMouseCapture();
