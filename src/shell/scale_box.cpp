#include "shell/scale_box.h"

#include <commctrl.h>

#include "core/host.h"
#include "core/text_scan.h"
#include "core/units.h"
#include "resources/command_ids.h"
#include "resources/string_ids.h"
#include "shell/app.h"
#include "shell/commands/command_table.h"
#include "shell/exception_guard.h"
#include "shell/view/scale_bar.h"
#include "shell/view/view_transform.h"
#include "shell/view/zoom.h"

namespace {

constexpr int kTop = 1;
constexpr int kListHeight = 650;
constexpr int kTextMargin = 3;
constexpr int kMaxTextLength = 63;

constexpr struct {
    int name;
    double metres;
} kUnits[] = {
    {IDS_UNIT_KILOMETRE, 1000},
    {IDS_UNIT_METRE, 1},
    {IDS_UNIT_NAUTICAL_MILE, kKmPerNauticalMile * 1000},
    {IDS_UNIT_MILE, kKmPerStatuteMile * 1000},
    {IDS_UNIT_FOOT, 1 / kFeetPerMetre},
};

// Ignores the case of all letters, not only of ASCII ones.
bool IsResString(std::string_view text, int id) {
    return lstrcmpiA(std::string(text).c_str(), GetResString(id)) == 0;
}

void ApplyBarLength(float length, std::string_view unit) {
    for (const auto& [name, metres] : kUnits) {
        if (length != 0 && IsResString(unit, name))
            return SetViewScale(static_cast<float>(length * metres / ScaleBarLengthPx()), true);
    }
}

void ApplyText(std::string_view text) {
    if (const std::optional<float> length = ParseFloat(text)) {
        SkipBlanks(text);
        ApplyBarLength(*length, SkipNonBlanks(text));
    } else if (IsResString(text, IDS_WHOLE_MAP)) {
        ZoomToWholeMap();
    } else if (IsResString(text, IDS_SELECTION)) {
        ZoomToSelection();
    }
}

void LeaveScaleBox() {
    g_ScaleBoxFocused = false;
    SetFocus(g_MainWindow);
}

void ApplyScaleBoxText(bool accept) {
    if (!g_ScaleBoxFocused)
        return;
    char text[kMaxTextLength + 1] = "";
    GetWindowTextA(g_ScaleBox, text, sizeof text);
    LeaveScaleBox();
    // The box also loses the focus when a load or the closing of the map disables it.
    if (g_Busy || IsMapExtentEmpty())
        return;
    if (accept)
        ApplyText(text);
    // Whatever was typed, the box ends up with the scale that holds.
    ShowViewScale(g_ViewScale);
}

LRESULT CALLBACK ScaleEditProc(HWND edit, UINT message, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR) {
    return GuardCallback([&] {
        if (message == WM_SETFOCUS)
            g_ScaleBoxFocused = true;
        else if (message == WM_KILLFOCUS || (message == WM_CHAR && w == VK_RETURN))
            ApplyScaleBoxText(true);
        else if (message == WM_CHAR && w == VK_ESCAPE)
            ApplyScaleBoxText(false);
        return DefSubclassProc(edit, message, w, l);
    });
}

void RunChosenPreset() {
    COMBOBOXEXITEMA item = {.mask = CBEIF_LPARAM, .iItem = SendMessageA(g_ScaleBox, CB_GETCURSEL, 0, 0)};
    if (item.iItem == CB_ERR || !SendMessageA(g_ScaleBox, CBEM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)))
        return;
    LeaveScaleBox();
    RunCommand(static_cast<int>(item.lParam));
}

}  // namespace

int GetScaleBoxWidth() {
    constexpr int kWidth = 77;  // Room for "1500 м.м".
    constexpr int kNominalBaseUnit = 8;
    // A narrower system font does not make the text narrower: that is in the GUI font.
    return kWidth * std::max<int>(LOWORD(GetDialogBaseUnits()), kNominalBaseUnit) / kNominalBaseUnit;
}

void CreateScaleBox(HWND toolbar, int x) {
    g_ScaleBox =
        CreateWindowExA(0, WC_COMBOBOXEXA, "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, x, kTop, GetScaleBoxWidth(),
                        kListHeight, toolbar, reinterpret_cast<HMENU>(kScaleBoxId), g_AppInstance, nullptr);
    SendMessageA(g_ScaleBox, CBEM_SETEXTENDEDSTYLE, 0, CBES_EX_NOEDITIMAGE | CBES_EX_NOEDITIMAGEINDENT);
    SendMessageA(g_ScaleBox, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);

    const auto edit = reinterpret_cast<HWND>(SendMessageA(g_ScaleBox, CBEM_GETEDITCONTROL, 0, 0));
    SendMessageA(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(kTextMargin, 0));
    SetWindowSubclass(edit, ScaleEditProc, 0, 0);
    FillScaleBox();
}

void EnableScaleBox(bool enabled) {
    if (!g_ScaleBox || enabled == (IsWindowEnabled(g_ScaleBox) != FALSE))
        return;
    EnableWindow(g_ScaleBox, enabled);
    // The box repaints itself over its edit field, and does not tell the field.
    RedrawWindow(g_ScaleBox, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void FillScaleBox() {
    SendMessageA(g_ScaleBox, CB_RESETCONTENT, 0, 0);
    for (int preset = 0; preset < GetScalePresetCount(); ++preset) {
        if (std::optional<std::string> text = GetScalePresetText(preset)) {
            const COMBOBOXEXITEMA item = {.mask = CBEIF_TEXT | CBEIF_LPARAM,
                                          .iItem = -1,
                                          .pszText = text->data(),
                                          .lParam = IDM_SCALE_FIRST + preset};
            SendMessageA(g_ScaleBox, CBEM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        }
    }
    if (!IsMapExtentEmpty())
        ShowViewScale(g_ViewScale);
}

void OnScaleBoxNotification(int notification) {
    if (notification == CBN_SELCHANGE)
        RunChosenPreset();
    else if (notification == CBN_SETFOCUS || notification == CBN_KILLFOCUS)
        g_ScaleBoxFocused = IsChild(g_ScaleBox, GetFocus());
}
