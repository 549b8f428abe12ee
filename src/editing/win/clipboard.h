// The clipboard and the program's two private formats on it. Main thread only.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/coordinates.h"

inline UINT g_MapFragmentFormat = 0;
inline UINT g_PointCoordsFormat = 0;

// Once, at start-up.
void RegisterClipboardFormats();

// Replaces all that the clipboard holds. On failure the user has been told.
bool WriteClipboard(UINT format, std::string_view bytes);
// A copy of the block, which may be longer than what was put in. When there is none the user has been told.
std::optional<std::string> ReadClipboard(UINT format);

// False when nothing is selected, or after telling the user of a failure.
bool CopySelectionToClipboard();
bool ClipboardLacksMapFragment();
// The caller redraws.
void PasteFromClipboard();

bool CopyPointCoords(point_t point);
bool ClipboardHasPointCoords();
// When there is none the user has been told why.
std::optional<point_t> PastePointCoords();
