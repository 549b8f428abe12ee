// COM is at hand: pictures are read on the load thread, which initialises it.
#include <windows.h>

#include <ole2.h>
#include <olectl.h>
#include <shlwapi.h>

#include "core/log.h"
#include "core/text_scan.h"
#include "platform/files.h"
#include "raster/ozi/win/system_decoders.h"

namespace {

constexpr int kHimetricPerInch = 2540;

com_ptr_t<IStream> StreamOfFile(const std::string& path) {
    const mapped_file_t file(path);
    const std::string_view bytes = file.Bytes();
    if (!file.WasOpened()) {
        LogWarning("Can't open map image file: %s.", path.c_str());
        return {};
    }
    if (bytes.empty() || bytes.size() > INT32_MAX) {
        LogWarning("Can't read map image file: %s.", path.c_str());
        return {};
    }
    com_ptr_t<IStream> stream(
        SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size())));
    if (!stream)
        LogWarning("Not enough memory: failed to allocate %d bytes.", static_cast<int>(bytes.size()));
    return stream;
}

com_ptr_t<IPicture> LoadPictureFile(const std::string& path) {
    LogMessage("Trying to load map image using LoadPicture() API...");
    const std::optional<std::string> type = PictureExtension(path);
    if (!type)
        return {};
    if (!EqualsNoCase(*type, "bmp") && !EqualsNoCase(*type, "jpg") && !EqualsNoCase(*type, "gif")) {
        LogWarning("Image type '.%s' is not supported by LoadPicture() API.", type->c_str());
        return {};
    }
    const com_ptr_t<IStream> stream = StreamOfFile(path);
    if (!stream)
        return {};
    com_ptr_t<IPicture> picture;
    const HRESULT result = OleLoadPicture(stream, 0, FALSE, IID_PPV_ARGS(picture.Receive()));
    if (result == E_OUTOFMEMORY)
        LogWarning("Failed to read map image: '%s' due to not enough memory.", path.c_str());
    else if (FAILED(result))
        LogWarning("Failed to read map image: '%s'. Error code: 0x%08x.", path.c_str(), static_cast<unsigned>(result));
    return picture;
}

}  // namespace

decoded_picture_t RenderImageWithOlePicture(const std::string& path) {
    const com_ptr_t<IPicture> picture = LoadPictureFile(path);
    if (!picture)
        return {.unsupported = true};
    OLE_XSIZE_HIMETRIC own_width = 0;
    OLE_YSIZE_HIMETRIC own_height = 0;
    picture->get_Width(&own_width);
    picture->get_Height(&own_height);
    const window_dc_t screen(nullptr);
    const int width = MulDiv(own_width + 1, GetDeviceCaps(screen, LOGPIXELSX), kHimetricPerInch);
    const int height = MulDiv(own_height + 1, GetDeviceCaps(screen, LOGPIXELSY), kHimetricPerInch);
    return PaintPicture(width, height, [&](HDC dc) {
        // A picture's own y axis points up.
        const HRESULT result = picture->Render(dc, 0, 0, width, height, 0, own_height, own_width, -own_height, nullptr);
        return SUCCEEDED(result) || RefusePicture("Failed to render map image: '%s'. Error code: 0x%08x.", path.c_str(),
                                                  static_cast<unsigned>(result));
    });
}
