#include "shell/dialogs/picture.h"

#include "platform/win/ole_picture.h"
#include "shell/dialogs/controls.h"

namespace {

com_ptr_t<IPicture> LoadPictureResource(int id) {
    com_ptr_t<IPicture> picture;
    const HRSRC resource = FindResourceA(nullptr, MAKEINTRESOURCEA(id), "PICTURE");
    if (!resource)
        return picture;
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(nullptr, resource)));
    DecodeOlePicture({bytes, SizeofResource(nullptr, resource)}, picture);
    return picture;
}

bitmap_t Render(IPicture& picture, int width, int height) {
    const window_dc_t screen(nullptr);
    const memory_dc_t dc(CreateCompatibleDC(screen));
    bitmap_t bitmap(CreateCompatibleBitmap(screen, width, height));
    const selected_object_t selected(dc, bitmap);
    SetStretchBltMode(dc, HALFTONE);
    return DrawOlePicture(picture, dc, {0, 0}, {width, height}) ? std::move(bitmap) : bitmap_t();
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
