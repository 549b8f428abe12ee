// GDI+ is looked up at the first need, so that the program runs without it.
#include <windows.h>

#include <objidl.h>
// Needs the COM types, and does not include them itself.
#include <gdiplus.h>

#include <bit>

#include "core/log.h"
#include "core/text_scan.h"
#include "platform/code_pages.h"
#include "raster/ozi/win/system_decoders.h"

namespace {

using namespace Gdiplus;

struct gdi_plus_t {
    decltype(&GdiplusStartup) startup;
    decltype(&DllExports::GdipCreateFromHDC) create_graphics;
    decltype(&DllExports::GdipDeleteGraphics) delete_graphics;
    decltype(&DllExports::GdipLoadImageFromFile) load_image;
    decltype(&DllExports::GdipDisposeImage) dispose_image;
    decltype(&DllExports::GdipGetImageWidth) get_width;
    decltype(&DllExports::GdipGetImageHeight) get_height;
    decltype(&DllExports::GdipDrawImageRectRectI) draw_image;
    decltype(&DllExports::GdipGetImageDecodersSize) get_decoders_size;
    decltype(&DllExports::GdipGetImageDecoders) get_decoders;
};

// Once started, it stays for the life of the process. Only the load thread uses it.
std::optional<gdi_plus_t> g_GdiPlus;

void DisposeImage(GpImage* image) {
    g_GdiPlus->dispose_image(image);
}

void DeleteGraphics(GpGraphics* graphics) {
    g_GdiPlus->delete_graphics(graphics);
}

using gdi_plus_image_t = unique_handle_t<GpImage*, DisposeImage>;
using graphics_t = unique_handle_t<GpGraphics*, DeleteGraphics>;

module_t OpenLibrary() {
    char folder[MAX_PATH] = "";
    GetSystemDirectoryA(folder, MAX_PATH);
    const std::string path = std::string(folder) + "\\gdiplus.dll";
    module_t library(LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
    return library ? std::move(library) : module_t(LoadLibraryA("gdiplus.dll"));
}

bool FindEntryPoints(HMODULE library, gdi_plus_t& api) {
    const auto find = [library]<typename Function>(Function& function, const char* name) {
        function = std::bit_cast<Function>(GetProcAddress(library, name));
        return function != nullptr;
    };
    return find(api.startup, "GdiplusStartup") && find(api.create_graphics, "GdipCreateFromHDC") &&
           find(api.delete_graphics, "GdipDeleteGraphics") && find(api.load_image, "GdipLoadImageFromFile") &&
           find(api.dispose_image, "GdipDisposeImage") && find(api.get_width, "GdipGetImageWidth") &&
           find(api.get_height, "GdipGetImageHeight") && find(api.draw_image, "GdipDrawImageRectRectI") &&
           find(api.get_decoders_size, "GdipGetImageDecodersSize") && find(api.get_decoders, "GdipGetImageDecoders");
}

bool LoadGdiPlus() {
    if (g_GdiPlus)
        return true;
    LogMessage("Initializing GDI+ API...");
    module_t library = OpenLibrary();
    if (!library)
        return RefusePicture("Failed to load GdiPlus.dll.");
    gdi_plus_t api{};
    if (!FindEntryPoints(library, api))
        return RefusePicture("Cannot find entry points in gdiplus.dll.");
    ULONG_PTR token = 0;
    const GdiplusStartupInput input;
    if (const GpStatus status = api.startup(&token, &input, nullptr); status != Ok)
        return RefusePicture("Failed to initialize GDI+. Error code: %d.", status);
    library.Detach();
    g_GdiPlus = api;
    return true;
}

bool HasDecoderFor(const std::string& extension) {
    UINT count = 0;
    UINT size = 0;
    if (g_GdiPlus->get_decoders_size(&count, &size) != Ok)
        return false;
    // Their texts follow the records in the same block.
    std::vector<ImageCodecInfo> decoders(size / sizeof(ImageCodecInfo) + 1);
    if (g_GdiPlus->get_decoders(count, size, decoders.data()) != Ok)
        return false;
    for (const ImageCodecInfo& decoder : std::span(decoders).first(count)) {
        const std::string patterns = FromUtf16(reinterpret_cast<const char16_t*>(decoder.FilenameExtension));
        for (std::string_view rest = patterns; !rest.empty();) {
            if (EqualsNoCase(NextField(rest, ';'), "*." + extension))
                return true;
        }
    }
    return false;
}

gdi_plus_image_t OpenImageWithGdiPlus(const std::string& path, const std::string& extension) {
    if (!HasDecoderFor(extension)) {
        LogWarning("Image type '.%s' is not supported by GDI+.", extension.c_str());
        return {};
    }
    gdi_plus_image_t image;
    const GpStatus status =
        g_GdiPlus->load_image(reinterpret_cast<const WCHAR*>(ToUtf16(path).c_str()), image.Receive());
    if (status == Ok)
        return image;
    if (status == OutOfMemory)
        LogWarning("GDI+ failed to load image due to not enough memory.");
    else if (status == UnknownImageFormat)
        LogWarning("Unknown image format.");
    else
        LogWarning("GDI+ failed to load image. Error code: %d.", status);
    return {};
}

BOOL CALLBACK ShouldAbort(void*) {
    return g_CancelFlag;
}

bool Draw(GpImage* image, int width, int height, HDC dc) {
    graphics_t graphics;
    GpStatus status = g_GdiPlus->create_graphics(dc, graphics.Receive());
    if (status == Ok) {
        status = g_GdiPlus->draw_image(graphics, image, 0, 0, width, height, 0, 0, width, height, UnitPixel, nullptr,
                                       reinterpret_cast<DrawImageAbort>(ShouldAbort), nullptr);
    }
    return status == Ok || (!g_CancelFlag && RefusePicture("Failed to render image (error code=%d).", status));
}

}  // namespace

decoded_picture_t RenderImageWithGdiPlus(const std::string& path) {
    std::optional<std::string> extension = LoadGdiPlus() ? PictureExtension(path) : std::nullopt;
    if (!extension)
        return {.unsupported = true};
    CharUpperA(extension->data());
    if (extension == "OZF2" || extension == "OZFX3") {
        LogWarning("Map image type '.%s' is not supported. Please convert it to BMP, JPG, GIF or TIFF.",
                   extension->c_str());
        return {};
    }
    const gdi_plus_image_t image = OpenImageWithGdiPlus(path, *extension);
    if (!image)
        return {.unsupported = true};
    UINT width = 0;
    UINT height = 0;
    g_GdiPlus->get_width(image, &width);
    g_GdiPlus->get_height(image, &height);
    return PaintPicture(width, height,
                        [&](HDC dc) { return Draw(image, static_cast<int>(width), static_cast<int>(height), dc); });
}
