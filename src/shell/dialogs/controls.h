// Typed views of a dialog's controls. They own nothing, are cheap to copy, and convert to the plain window handle.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/color.h"
#include "core/format.h"

// Any window; an edit, a static or a button in particular.
class control_t {
public:
    explicit control_t(HWND window) : window_(window) {}
    operator HWND() const { return window_; }

    bool HasClass(std::string_view name) const;

    std::string Text() const;
    // The text as the system holds it, whatever letters the code page lacks.
    std::u16string SystemText() const;
    void SetSystemText(const std::u16string& text) const;
    void SetText(std::string_view text) const;
    PRINTF_LIKE(2) void SetTextF(const char* format, ...) const;
    void SetInt(int64_t value) const;

    // Nothing unless the whole text is a value of that kind.
    std::optional<int> Int() const;
    std::optional<unsigned> UInt() const;
    std::optional<float> Number() const;
    std::optional<float> Coordinate() const;
    // The number with which the text begins, else 0.
    float LeadingNumber() const;

    bool IsChecked() const { return Send(BM_GETCHECK) == BST_CHECKED; }
    void SetChecked(bool checked) const { Send(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED); }
    void SetButtonIcon(int icon_id) const;

    bool IsEnabled() const { return IsWindowEnabled(window_); }
    void Enable(bool enabled) const;
    void Show(bool shown) const { ShowWindow(window_, shown ? SW_SHOWNA : SW_HIDE); }
    void Focus() const { SetFocus(window_); }
    void SetFont(HFONT font) const { Send(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE); }
    void SelectAllText() const { Send(EM_SETSEL, 0, -1); }

    LRESULT Send(UINT message, WPARAM wparam = 0, LPARAM lparam = 0) const {
        return SendMessageA(window_, message, wparam, lparam);
    }
    LRESULT SendPointer(UINT message, WPARAM wparam, const void* pointer) const {
        return Send(message, wparam, reinterpret_cast<LPARAM>(pointer));
    }

private:
    HWND window_;
};

// What an item of a combo box or a row of a list carries: a number, an enumerator or a pointer.
class item_value_t {
public:
    template <typename T>
    item_value_t(T value) {
        if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>)
            bits_ = reinterpret_cast<LPARAM>(value);
        else
            bits_ = static_cast<LPARAM>(value);
    }

    template <typename T>
    T As() const {
        if constexpr (std::is_pointer_v<T>)
            return reinterpret_cast<T>(bits_);
        else
            return static_cast<T>(bits_);
    }

private:
    LPARAM bits_;
};

// The index of no item or row.
constexpr int kNoItem = -1;

class combo_t : public control_t {
public:
    using control_t::control_t;

    void Clear() const { Send(CB_RESETCONTENT); }
    // Returns the item's index.
    int Add(std::string_view text, item_value_t value = 0) const;
    int Count() const { return static_cast<int>(Send(CB_GETCOUNT)); }

    int SelectedIndex() const { return static_cast<int>(Send(CB_GETCURSEL)); }
    void SelectIndex(int index) const { Send(CB_SETCURSEL, index); }

    // The value of the selected item.
    template <typename T = int>
    std::optional<T> Selected() const {
        const int index = SelectedIndex();
        if (index == kNoItem)
            return std::nullopt;
        return item_value_t(Send(CB_GETITEMDATA, index)).As<T>();
    }
    // Selects the first item that carries the value; when none does, nothing is selected and the result is false.
    bool Select(item_value_t value) const;
};

// A patch of colour: an empty list view whose background is the value.
class swatch_t : public control_t {
public:
    using control_t::control_t;

    color_t Color() const;
    void SetColor(color_t color) const;
    // Lets the user pick another colour; false when they cancel.
    bool Choose() const;
};
