#include "shell/dialogs/controls.h"

#include <commctrl.h>

#include <charconv>

#include "core/text_scan.h"
#include "shell/dialogs/common_dialogs.h"

namespace {

constexpr int kButtonIconSize = 16;
constexpr int kMaxClassNameLength = 256;

template <typename Integer>
std::optional<Integer> WholeInteger(std::string_view text) {
    text = Trim(text);
    Integer value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<float> WholeReal(std::string_view text, std::optional<float> (*parse)(std::string_view&)) {
    const std::optional<float> value = parse(text);
    return text.empty() ? value : std::nullopt;
}

}  // namespace

bool control_t::HasClass(std::string_view name) const {
    char actual[kMaxClassNameLength + 1] = "";
    GetClassNameA(window_, actual, sizeof actual);
    return EqualsNoCase(actual, name);
}

std::string control_t::Text() const {
    std::string text(GetWindowTextLengthA(window_), '\0');
    text.resize(GetWindowTextA(window_, text.data(), static_cast<int>(text.size()) + 1));
    return text;
}

std::u16string control_t::SystemText() const {
    std::u16string text(GetWindowTextLengthW(window_), u'\0');
    text.resize(GetWindowTextW(window_, reinterpret_cast<wchar_t*>(text.data()), static_cast<int>(text.size()) + 1));
    return text;
}

void control_t::SetSystemText(const std::u16string& text) const {
    SetWindowTextW(window_, reinterpret_cast<const wchar_t*>(text.c_str()));
}

void control_t::SetText(std::string_view text) const {
    SetWindowTextA(window_, std::string(text).c_str());
}

void control_t::SetTextF(const char* format, ...) const {
    FORMAT_ARGUMENTS(text, format);
    SetText(text);
}

void control_t::SetInt(int64_t value) const {
    SetText(std::to_string(value));
}

std::optional<int> control_t::Int() const {
    return WholeInteger<int>(Text());
}

std::optional<unsigned> control_t::UInt() const {
    return WholeInteger<unsigned>(Text());
}

std::optional<float> control_t::Number() const {
    return WholeReal(Text(), ParseFloat);
}

std::optional<float> control_t::Coordinate() const {
    return WholeReal(Text(), ParseCoordinate);
}

float control_t::LeadingNumber() const {
    return TextToFloat(Text());
}

void control_t::SetButtonIcon(int icon_id) const {
    SendPointer(BM_SETIMAGE, IMAGE_ICON,
                LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(icon_id), IMAGE_ICON, kButtonIconSize,
                           kButtonIconSize, LR_SHARED));
}

void control_t::Enable(bool enabled) const {
    // A disabled control that kept the focus would leave the dialog deaf to the keyboard.
    if (!enabled && GetFocus() == window_)
        SendMessageA(GetParent(window_), WM_NEXTDLGCTL, 0, FALSE);
    EnableWindow(window_, enabled);
}

int combo_t::Add(std::string_view text, item_value_t value) const {
    const auto index = static_cast<int>(SendPointer(CB_ADDSTRING, 0, std::string(text).c_str()));
    Send(CB_SETITEMDATA, index, value.As<LPARAM>());
    return index;
}

bool combo_t::Select(item_value_t value) const {
    const int count = Count();
    int index = 0;
    while (index < count && Send(CB_GETITEMDATA, index) != value.As<LPARAM>())
        ++index;
    SelectIndex(index < count ? index : kNoItem);
    return index < count;
}

color_t swatch_t::Color() const {
    return static_cast<color_t>(Send(LVM_GETBKCOLOR));
}

void swatch_t::SetColor(color_t color) const {
    Send(LVM_SETBKCOLOR, 0, color);
    InvalidateRect(*this, nullptr, TRUE);
}

bool swatch_t::Choose() const {
    const std::optional<color_t> color = ShowChooseColorDialog(GetAncestor(*this, GA_ROOT), Color());
    if (color)
        SetColor(*color);
    return color.has_value();
}
