// The one owner of every kind of Windows handle: it releases what it holds, and converts to the plain handle.
#pragma once

#include <windows.h>

#include <unknwn.h>

#include <type_traits>
#include <utility>

template <typename Handle, auto Release>
class unique_handle_t {
public:
    unique_handle_t() = default;
    explicit unique_handle_t(Handle handle) : handle_(handle) {
        // The file functions have a failure value of their own.
        if constexpr (std::is_same_v<Handle, HANDLE>) {
            if (handle == INVALID_HANDLE_VALUE)
                handle_ = nullptr;
        }
    }
    unique_handle_t(unique_handle_t&& other) noexcept : handle_(other.Detach()) {}
    ~unique_handle_t() { Close(); }

    unique_handle_t& operator=(unique_handle_t&& other) noexcept {
        unique_handle_t taken(std::move(other));
        std::swap(handle_, taken.handle_);
        return *this;
    }

    operator Handle() const { return handle_; }
    Handle operator->() const { return handle_; }
    Handle Get() const { return handle_; }

    // For a function that returns a new handle through a pointer.
    Handle* Receive() {
        Close();
        return &handle_;
    }
    // Hands the handle over to another owner.
    Handle Detach() { return std::exchange(handle_, nullptr); }
    void Close() {
        if (handle_)
            Release(Detach());
    }

private:
    Handle handle_ = nullptr;
};

inline void ReleaseInterface(IUnknown* object) {
    object->Release();
}

using handle_holder_t = unique_handle_t<HANDLE, CloseHandle>;
using module_t = unique_handle_t<HMODULE, FreeLibrary>;
using reg_key_t = unique_handle_t<HKEY, RegCloseKey>;
using menu_t = unique_handle_t<HMENU, DestroyMenu>;
using memory_dc_t = unique_handle_t<HDC, DeleteDC>;
// The editor has a DeleteObject of its own, for map objects.
inline BOOL DeleteGdiObject(HGDIOBJ object) {
    return DeleteObject(object);
}

using pen_t = unique_handle_t<HPEN, DeleteGdiObject>;
using brush_t = unique_handle_t<HBRUSH, DeleteGdiObject>;
using font_t = unique_handle_t<HFONT, DeleteGdiObject>;
using bitmap_t = unique_handle_t<HBITMAP, DeleteGdiObject>;
template <typename Interface>
using com_ptr_t = unique_handle_t<Interface*, ReleaseInterface>;

// The device context of a window's client area, or of the screen for a null window.
class window_dc_t {
public:
    explicit window_dc_t(HWND window) : window_(window), dc_(GetDC(window)) {}
    window_dc_t(const window_dc_t&) = delete;
    ~window_dc_t() {
        if (dc_)
            ReleaseDC(window_, dc_);
    }

    operator HDC() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// Keeps a pen, brush, font or bitmap selected into a device context while it lives.
class selected_object_t {
public:
    selected_object_t(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    selected_object_t(const selected_object_t&) = delete;
    ~selected_object_t() { SelectObject(dc_, previous_); }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// Gives a device context its state back, with the objects that were selected into it.
class saved_dc_t {
public:
    explicit saved_dc_t(HDC dc) : dc_(dc), state_(SaveDC(dc)) {}
    saved_dc_t(const saved_dc_t&) = delete;
    ~saved_dc_t() { RestoreDC(dc_, state_); }

private:
    HDC dc_;
    int state_;
};

// The device context for the answer to WM_PAINT.
class paint_dc_t {
public:
    explicit paint_dc_t(HWND window) : window_(window) { BeginPaint(window, &paint_); }
    paint_dc_t(const paint_dc_t&) = delete;
    ~paint_dc_t() { EndPaint(window_, &paint_); }

    operator HDC() const { return paint_.hdc; }
    const RECT& UpdateRect() const { return paint_.rcPaint; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
};
