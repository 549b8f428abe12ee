// The clipboard and the program's two private formats on it. Main thread only.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/coordinates.h"

inline UINT g_MapFragmentFormat = 0;
inline UINT g_PointCoordsFormat = 0;

// Once, at start-up.
void RegisterClipboardFormats();

// Replaces all that the clipboard holds. On failure the user has been told; when there is no room for the block, the
// clipboard keeps what it held.
bool WriteClipboard(UINT format, std::string_view bytes);
// The same with a block of that size, which `fill` writes.
bool WriteClipboard(UINT format, uint64_t size, const std::function<void(std::span<char>)>& fill);
// A copy of the block, which may be longer than what was put in. When there is none the user has been told.
std::optional<std::string> ReadClipboard(UINT format);

// False when nothing is selected, or after telling the user of a failure. When it throws, the clipboard is as it was.
bool CopySelectionToClipboard();
bool ClipboardLacksMapFragment();
// The caller redraws.
void PasteFromClipboard();

bool CopyPointCoords(point_t point);
bool ClipboardHasPointCoords();
// When there is none the user has been told why.
std::optional<point_t> PastePointCoords();
