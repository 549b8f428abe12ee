// Changing g_Selection: by clicks, by a rubber band and by kind. Nothing is ever selected twice. Main thread only.
#pragma once

#include <functional>

#include "core/document.h"

bool IsSelected(const selection_item_t& item);

// These two repaint the view and refresh the commands.
void ClearSelection();
// Routes are never taken.
void SelectAllOfKind(bool objects, bool tracks, bool waypoints);

// Selects the topmost thing at the pixel, with `add` besides what is selected, and with `parts` a single element or
// origin. Adding what is selected deselects it. True when the thing is selected afterwards.
bool SelectAtPoint(int x, int y, bool add, bool parts, bool refresh);

// The rest leave it to the caller to show the change.
void ShowSelectionChange();

// Takes what is drawn and touches the rectangle.
void SelectInRect(const rect_t& rect, bool add, bool parts);
// Adds the live objects that are accepted, each as a whole.
void SelectObjects(const std::function<bool(const rgn_t&)>& accept);

// `hits` is all that lies under the mouse, topmost first; `add` is the Shift key.
// Each click takes the next thing of the stack; with `add` it toggles the topmost.
void SelectByClick(const selection_t& hits, bool add);
// What is selected stays so when the drag begins on it, or when the menu is opened on it.
void SelectForDrag(const selection_t& hits, bool add);
void SelectForMenu(const selection_t& hits, bool add);
