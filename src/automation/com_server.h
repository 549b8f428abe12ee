// The program as a COM local server. COM is a single-threaded apartment here: every call of a client arrives on the
// main thread, between its messages.
#pragma once

// Writes the type library and the classes into the registry; at every start. Failures are ignored.
void RegisterComServer();
// Lets clients create objects, once the main window exists.
void RegisterComClassObjects();
void RevokeComClassObjects();
