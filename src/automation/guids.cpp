// Defines the GUIDs that the generated header only declares elsewhere.
#include <windows.h>

#include <ole2.h>

// From here on DEFINE_GUID makes definitions.
#include <initguid.h>

#include "automation/kelvardin.h"
