// The Application object, which clients create to open and save maps, and its events.
#pragma once

#include "platform/win/handle.h"

com_ptr_t<IUnknown> CreateComRoot();

// The end of a load goes to the client of the newest Application object, if it listens.
void FireOnFileLoaded();
void FireOnFileLoadFailed();
