// The four message boxes, with printf-style texts.
#pragma once

#include "core/format.h"

PRINTF_LIKE(1) void ShowErrorBox(const char* format, ...);
PRINTF_LIKE(1) void ShowWarningBox(const char* format, ...);
PRINTF_LIKE(1) void ShowInfoBox(const char* format, ...);
PRINTF_LIKE(1) bool AskYesNo(const char* format, ...);

void ShowNotImplemented();
