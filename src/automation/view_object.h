// The View object, through which a client steers the map view and draws on it, and its events. Main thread only.
// The events of scale and position are declared in core/host.h.
#pragma once

#include <string>

#include "automation/com_object.h"

// Null unless the program runs.
inline com_ptr_t<IView> g_ComView;

// After RegisterComServer, whose type library the object needs.
void CreateComView();
// Lets go of the client's sink, pictures and tags, which must happen before COM is shut down.
void DestroyComView();

// True when the client has dealt with the button, and the current tool is not to see it.
bool FireOnLeftDown(int x, int y);
bool FireOnLeftUp(int x, int y);
bool FireOnRightDown(int x, int y);
bool FireOnRightUp(int x, int y);
bool FireOnDoubleClick(int x, int y);
// The client's map tip for the pixel; empty when it has none.
std::string FireOnHover(int x, int y);
