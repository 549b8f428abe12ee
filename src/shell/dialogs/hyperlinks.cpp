#include "shell/dialogs/hyperlinks.h"

#include <commctrl.h>
#include <shellapi.h>

#include "core/text_scan.h"
#include "platform/win/handle.h"
#include "resources/picture_ids.h"
#include "shell/app.h"
#include "shell/dialogs/controls.h"

namespace {

constexpr COLORREF kLinkColor = RGB(0, 0, 255);

bool IsHyperlinkStatic(control_t control) {
    if (!control.HasClass(WC_STATICA))
        return false;
    const std::string text = control.Text();
    return MatchKeyword(text, "http:") || MatchKeyword(text, "ftp:") || MatchKeyword(text, "mailto:");
}

HFONT LinkFont() {
    static const font_t font = [] {
        LOGFONTA description{};
        GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof description, &description);
        description.lfUnderline = TRUE;
        return font_t(CreateFontIndirectA(&description));
    }();
    return font;
}

HCURSOR LinkCursor() {
    const HCURSOR hand = LoadCursorA(nullptr, IDC_HAND);
    return hand ? hand : LoadCursorA(g_AppInstance, MAKEINTRESOURCEA(kCursorLink));
}

}  // namespace

std::optional<LRESULT> HandleHyperlinkStatics(UINT message, WPARAM wparam, LPARAM lparam) {
    const control_t control(reinterpret_cast<HWND>(message == WM_SETCURSOR ? static_cast<LPARAM>(wparam) : lparam));
    if (message == WM_SETCURSOR && IsHyperlinkStatic(control)) {
        SetCursor(LinkCursor());
        return TRUE;
    }
    if (message == WM_COMMAND && HIWORD(wparam) == STN_CLICKED && IsHyperlinkStatic(control)) {
        ShellExecuteA(GetParent(control), nullptr, control.Text().c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        return 0;
    }
    if (message == WM_CTLCOLORSTATIC && IsHyperlinkStatic(control)) {
        const auto dc = reinterpret_cast<HDC>(wparam);
        SetTextColor(dc, kLinkColor);
        SetBkMode(dc, TRANSPARENT);
        // A static selects its own font either before this message or after it.
        control.Send(WM_SETFONT, reinterpret_cast<WPARAM>(LinkFont()), FALSE);
        SelectObject(dc, LinkFont());
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    return std::nullopt;
}
