#include "platform/win/ole_picture.h"

#include <olectl.h>
#include <shlwapi.h>

namespace {

constexpr int kHimetricPerInch = 2540;

SIZE HimetricSize(IPicture& picture) {
    SIZE size{};
    picture.get_Width(&size.cx);
    picture.get_Height(&size.cy);
    return size;
}

}  // namespace

HRESULT DecodeOlePicture(std::string_view bytes, com_ptr_t<IPicture>& picture) {
    picture.Close();
    const auto size = static_cast<LONG>(bytes.size());
    const com_ptr_t<IStream> stream(SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), size));
    return stream ? OleLoadPicture(stream, size, FALSE, IID_PPV_ARGS(picture.Receive())) : E_OUTOFMEMORY;
}

SIZE OlePictureSize(IPicture& picture, HDC dc) {
    const SIZE size = HimetricSize(picture);
    return {MulDiv(size.cx + 1, GetDeviceCaps(dc, LOGPIXELSX), kHimetricPerInch),
            MulDiv(size.cy + 1, GetDeviceCaps(dc, LOGPIXELSY), kHimetricPerInch)};
}

bool DrawOlePicture(IPicture& picture, HDC dc, POINT corner, SIZE size) {
    const SIZE source = HimetricSize(picture);
    // A picture's own y axis points up.
    return SUCCEEDED(
        picture.Render(dc, corner.x, corner.y, size.cx, size.cy, 0, source.cy, source.cx, -source.cy, nullptr));
}
