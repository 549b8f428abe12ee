#include "shell/dialogs/picture.h"

#include <ole2.h>
#include <olectl.h>
#include <shlwapi.h>

#include "shell/dialogs/controls.h"

namespace {

com_ptr_t<IPicture> LoadPictureResource(int id) {
    com_ptr_t<IPicture> picture;
    const HRSRC resource = FindResourceA(nullptr, MAKEINTRESOURCEA(id), "PICTURE");
    if (!resource)
        return picture;
    const DWORD size = SizeofResource(nullptr, resource);
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, resource)));
    if (const com_ptr_t<IStream> stream{SHCreateMemStream(bytes, size)})
        OleLoadPicture(stream, size, FALSE, IID_PPV_ARGS(picture.Receive()));
    return picture;
}

bitmap_t Render(IPicture& picture, int width, int height) {
    OLE_XSIZE_HIMETRIC source_width = 0;
    OLE_YSIZE_HIMETRIC source_height = 0;
    picture.get_Width(&source_width);
    picture.get_Height(&source_height);

    const window_dc_t screen(nullptr);
    const memory_dc_t dc(CreateCompatibleDC(screen));
    bitmap_t bitmap(CreateCompatibleBitmap(screen, width, height));
    const selected_object_t selected(dc, bitmap);
    SetStretchBltMode(dc, HALFTONE);
    // A picture's own y axis points up.
    const HRESULT result =
        picture.Render(dc, 0, 0, width, height, 0, source_height, source_width, -source_height, nullptr);
    return SUCCEEDED(result) ? std::move(bitmap) : bitmap_t();
}

}  // namespace

bitmap_t ShowPictureResource(HWND window, int resource_id) {
    RECT client;
    if (!GetClientRect(window, &client))
        return {};
    const com_ptr_t<IPicture> picture = LoadPictureResource(resource_id);
    bitmap_t bitmap = picture ? Render(*picture.Get(), client.right, client.bottom) : bitmap_t();
    if (bitmap) {
        SetWindowLongA(window, GWL_STYLE,
                       (GetWindowLongA(window, GWL_STYLE) & ~SS_TYPEMASK) | SS_BITMAP | SS_REALSIZEIMAGE);
        control_t(window).SendPointer(STM_SETIMAGE, IMAGE_BITMAP, bitmap);
    }
    return bitmap;
}
