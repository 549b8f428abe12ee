// The window of the altitude profile: the plot, which scrolls, and a zoom slider along each of its directions.
#include "editing/gps/win/gps_dialogs.h"
#include "editing/gps/win/profile_painter.h"
#include "resources/gps_items_ids.h"
#include "resources/picture_ids.h"
#include "shell/app.h"
#include "shell/dialogs/resizable_dialog.h"
#include "shell/exception_guard.h"

namespace {

constexpr int kZoomPageSize = 4;
constexpr int kLinesPerPage = 10;

struct scroll_key_t {
    WPARAM key;
    UINT message;
    WPARAM code;
};

constexpr scroll_key_t kScrollKeys[] = {
    {VK_LEFT, WM_HSCROLL, SB_LINELEFT}, {VK_RIGHT, WM_HSCROLL, SB_LINERIGHT}, {VK_UP, WM_VSCROLL, SB_LINEUP},
    {VK_DOWN, WM_VSCROLL, SB_LINEDOWN}, {VK_PRIOR, WM_HSCROLL, SB_PAGELEFT},  {VK_NEXT, WM_HSCROLL, SB_PAGERIGHT},
    {VK_HOME, WM_HSCROLL, SB_LEFT},     {VK_END, WM_HSCROLL, SB_RIGHT},
};

class CProfileDialog : public CResizableDialog {
public:
    explicit CProfileDialog(const rgn_t& line)
        : CResizableDialog(IDD_ALTITUDE_PROFILE, "AltProfile"), profile_(BuildAltitudeProfile(line)) {}

    static LRESULT CALLBACK AltitudeProfileWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
        auto* dialog = reinterpret_cast<CProfileDialog*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (dialog && message == WM_GETDLGCODE)
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        if (dialog && GuardCallback([&] { return dialog->OnPlotMessage(message, wparam); }))
            return 0;
        return DefWindowProcA(window, message, wparam, lparam);
    }

private:
    void OnInit() override {
        SetWindowLongPtrA(Plot(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        for (const int slider : {IDC_PROFILE_X_ZOOM, IDC_PROFILE_Y_ZOOM}) {
            Item(slider).Send(TBM_SETRANGE, FALSE, MAKELPARAM(0, profile_axis_t::kMaxZoomStep));
            Item(slider).Send(TBM_SETPAGESIZE, 0, kZoomPageSize);
        }
        Zoom(0);
    }

    void OnLayout(int width, int height) override {
        const LONG base_units = GetDialogBaseUnits();
        const RECT plot = ItemRect(IDC_PROFILE_PLOT);
        width += 2 * GetSystemMetrics(SM_CXEDGE) - plot.left - LOWORD(base_units);
        height += 2 * GetSystemMetrics(SM_CYEDGE) - plot.top - HIWORD(base_units) / 2;
        const RECT across = ItemRect(IDC_PROFILE_X_ZOOM);
        const RECT down = ItemRect(IDC_PROFILE_Y_ZOOM);
        ResizeItem(IDC_PROFILE_PLOT, width, height);
        ResizeItem(IDC_PROFILE_X_ZOOM, width, across.bottom - across.top);
        ResizeItem(IDC_PROFILE_Y_ZOOM, down.right - down.left, height);
    }

    std::optional<LRESULT> OnMessage(UINT message, WPARAM, LPARAM) override {
        if (message != WM_HSCROLL && message != WM_VSCROLL)
            return std::nullopt;
        Zoom(0);
        return 0;
    }

    // Enter has no button to press.
    bool OnOk() override { return false; }

    // False leaves the message to Windows.
    bool OnPlotMessage(UINT message, WPARAM wparam) {
        switch (message) {
            case WM_PAINT: Paint(); break;
            case WM_SETFOCUS:
            case WM_KILLFOCUS: InvalidateRect(Plot(), nullptr, FALSE); break;
            case WM_LBUTTONDOWN: Plot().Focus(); break;
            case WM_HSCROLL: Scroll(SB_HORZ, profile_.x, LOWORD(wparam)); break;
            case WM_VSCROLL: Scroll(SB_VERT, profile_.y, LOWORD(wparam)); break;
            case WM_CHAR: Zoom(wparam == '+' || wparam == '=' ? 1 : wparam == '-' ? -1 : 0); break;
            case WM_KEYDOWN:
                for (const auto& [key, scroll_message, code] : kScrollKeys) {
                    if (key == wparam)
                        Plot().Send(scroll_message, code);
                }
                break;
            default: return false;
        }
        return true;
    }

    // Moves both sliders by so many steps, and takes the zooms from where they then stand.
    void Zoom(int steps) {
        const auto follow = [steps](control_t slider, profile_axis_t& axis) {
            if (steps != 0)
                slider.Send(TBM_SETPOS, TRUE, slider.Send(TBM_GETPOS) + steps);
            axis.SetZoomStep(static_cast<int>(slider.Send(TBM_GETPOS)));
        };
        follow(Item(IDC_PROFILE_X_ZOOM), profile_.x);
        follow(Item(IDC_PROFILE_Y_ZOOM), profile_.y);
        ShowAxis(SB_HORZ, profile_.x);
        ShowAxis(SB_VERT, profile_.y);
    }

    void Scroll(int bar, profile_axis_t& axis, int code) {
        SCROLLINFO state{sizeof state, SIF_TRACKPOS};
        GetScrollInfo(Plot(), bar, &state);
        const int position = axis.ScrollPosition();
        const int page = axis.ScrollPage();
        switch (code) {
            case SB_LINELEFT: axis.ScrollTo(position - page / kLinesPerPage); break;
            case SB_LINERIGHT: axis.ScrollTo(position + page / kLinesPerPage); break;
            case SB_PAGELEFT: axis.ScrollTo(position - page / 2); break;
            case SB_PAGERIGHT: axis.ScrollTo(position + page / 2); break;
            case SB_THUMBTRACK: axis.ScrollTo(state.nTrackPos); break;
            case SB_LEFT: axis.ScrollTo(-page); break;
            case SB_RIGHT: axis.ScrollTo(profile_axis_t::kScrollRange); break;
        }
        ShowAxis(bar, axis);
    }

    void ShowAxis(int bar, const profile_axis_t& axis) const {
        const SCROLLINFO state{.cbSize = sizeof state,
                               .fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL,
                               .nMax = profile_axis_t::kScrollRange - 1,
                               .nPage = static_cast<UINT>(axis.ScrollPage()),
                               .nPos = axis.ScrollPosition()};
        SetScrollInfo(Plot(), bar, &state, TRUE);
        InvalidateRect(Plot(), nullptr, FALSE);
    }

    void Paint() const {
        const paint_dc_t dc(Plot());
        RECT client;
        GetClientRect(Plot(), &client);
        const canvas_t canvas(client.right, client.bottom);
        PaintAltitudeProfile(profile_, canvas, GetFocus() == Plot());
        canvas.CopyTo(dc, 0, 0);
    }

    control_t Plot() const { return Item(IDC_PROFILE_PLOT); }

    altitude_profile_t profile_;
};

ATOM RegisterPlotClass() {
    // Global, since the template may come from the library of any language.
    const WNDCLASSEXA window_class = {.cbSize = sizeof window_class,
                                      .style = CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS,
                                      .lpfnWndProc = CProfileDialog::AltitudeProfileWndProc,
                                      .hInstance = g_AppInstance,
                                      .hCursor = g_ArrowCursor,
                                      .lpszClassName = ALTITUDE_PROFILE_CLASS,
                                      .hIconSm = LoadIconA(g_AppInstance, MAKEINTRESOURCEA(kIconApplication))};
    return RegisterClassExA(&window_class);
}

}  // namespace

void ShowAltitudeProfile(HWND parent, const rgn_t& line) {
    [[maybe_unused]] static const ATOM plot_class = RegisterPlotClass();
    CProfileDialog(line).RunModal(parent);
}
