// Statics whose text is an address ("http:", "ftp:", "mailto:") look and act like links. They need the style SS_NOTIFY.
#pragma once

#include <windows.h>

#include <optional>

// For the OnMessage of a dialog with links; gives a result for the messages that it has dealt with.
std::optional<LRESULT> HandleHyperlinkStatics(UINT message, WPARAM wparam, LPARAM lparam);
