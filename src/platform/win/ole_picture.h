// Pictures that OLE decodes: BMP, GIF, JPEG, icons and metafiles.
#pragma once

#include <windows.h>

#include <ocidl.h>

#include <string_view>

#include "platform/win/handle.h"

// Leaves `picture` null when it fails.
HRESULT DecodeOlePicture(std::string_view bytes, com_ptr_t<IPicture>& picture);
// In pixels of the device.
SIZE OlePictureSize(IPicture& picture, HDC dc);
// Stretches all of the picture to that size.
bool DrawOlePicture(IPicture& picture, HDC dc, POINT corner, SIZE size);
