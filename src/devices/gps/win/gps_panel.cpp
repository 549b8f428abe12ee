#include "devices/gps/win/gps_panel.h"

#include "core/message_boxes.h"
#include "core/program_folder.h"
#include "devices/gps/fix_display.h"
#include "devices/gps/track_log.h"
#include "devices/gps/win/live_position.h"
#include "devices/win/device_panel.h"
#include "platform/settings.h"
#include "platform/win/handle.h"
#include "resources/command_ids.h"
#include "resources/device_panels_ids.h"
#include "shell/shared_gdi.h"
#include "shell/view/view_transform.h"
#include "shell/view/win/markers.h"

namespace {

constexpr char kRecordSetting[] = "GPSPanel_RecordTrack";
constexpr char kKeepVisibleSetting[] = "GPSPanel_KeepVisible";
constexpr int kMarkerHalfWidth = 9;
constexpr int kMarkerLength = 24;

std::optional<point_t> g_MarkerPosition;

float ToRadians(float degrees) {
    return degrees * kPiFloat / 180;
}

void KeepInView(point_t position) {
    // A load, a dialog or a drag may be in the middle of a change to the map, or rely on the view standing still.
    if (g_Busy || IsModalDialogUp() || GetCapture())
        return;
    if (!IsMapExtentEmpty() && IsNearEdge(position, GetVisibleMapRect())) {
        CenterViewOn(position);
        RedrawMap();
    }
}

class CGpsPanel final : public CDevicePanel {
public:
    CGpsPanel() : CDevicePanel(IDD_GPS_PANEL, {"GPSPanelX", "GPSPanelY"}, IDM_VIEW_GPS_PANEL) {}

    void Update(const gps_fix_t& fix) const {
        const fix_texts_t texts = DescribeFix(fix);
        ShowText(IDC_GPS_STATUS, GetGpsStatusText());
        ShowText(IDC_GPS_POSITION, texts.position);
        ShowText(IDC_GPS_SPEED, texts.speed);
        ShowText(IDC_GPS_ALTITUDE, texts.altitude);
        ShowText(IDC_GPS_FIX_KIND, texts.kind);
        ShowText(IDC_GPS_SATELLITES, texts.satellites);
        const RECT compass = CompassRect();
        InvalidateRect(Window(), &compass, FALSE);
    }

    bool KeepsVisible() const { return Item(IDC_GPS_KEEP_VISIBLE).IsChecked(); }

    // Tracks go beside the program, and nowhere else: the setting stays for when the program is in a folder of
    // its own again.
    void ApplyRecording() const {
        if (!Item(IDC_GPS_RECORD).IsChecked()) {
            CloseGpsTrackLog();
        } else if (const std::optional<std::string> folder = ProgramFolder()) {
            OpenGpsTrackLog(*folder);
        } else {
            Item(IDC_GPS_RECORD).SetChecked(false);
            ShowErrorBox(
                "No GPS track can be recorded: the system's code page lacks some of the letters of the "
                "program's folder.");
        }
    }

private:
    void OnInit() override {
        Item(IDC_GPS_KEEP_VISIBLE).SetChecked(ReadSettingBool(kKeepVisibleSetting, true));
        Item(IDC_GPS_RECORD).SetChecked(ReadSettingBool(kRecordSetting, false));
        Item(IDC_GPS_COMPASS).Show(false);
        // The panel is made at start-up, which says itself that no tracks are recorded in such a folder.
        if (ProgramFolder())
            ApplyRecording();
        Update(GetGpsFix());
        OnClick(IDC_GPS_KEEP_VISIBLE, [this] { WriteSettingBool(kKeepVisibleSetting, KeepsVisible()); });
        OnClick(IDC_GPS_RECORD, [this] {
            WriteSettingBool(kRecordSetting, Item(IDC_GPS_RECORD).IsChecked());
            ApplyRecording();
        });
    }

    std::optional<LRESULT> OnMessage(UINT message, WPARAM, LPARAM) override {
        if (message != WM_PAINT)
            return std::nullopt;
        DrawCompass(paint_dc_t(Window()));
        return 0;
    }

    // Setting the same text again would flicker.
    void ShowText(int id, const std::string& text) const {
        if (Item(id).Text() != text)
            Item(id).SetText(text);
    }

    RECT CompassRect() const { return BoundsIn(Window(), Item(IDC_GPS_COMPASS)); }

    // Up is the way ahead, and the needle points north.
    void DrawCompass(HDC dc) const {
        const RECT rect = CompassRect();
        const int x = (rect.left + rect.right) / 2;
        const int y = (rect.top + rect.bottom) / 2;
        const int radius = (rect.right - rect.left) / 2;
        const selected_object_t pen(dc, g_BlackPen);
        const selected_object_t brush(dc, g_WhiteBrush);
        Ellipse(dc, x - radius, y - radius, x + radius, y + radius);
        if (const std::optional<float> heading = GetGpsFix().heading)
            DrawHeadingArrow(dc, x, y, -ToRadians(*heading), 2 * radius / 3);
    }
};

CGpsPanel g_GpsPanel;

}  // namespace

bool CreateGpsPanel() {
    return g_GpsPanel.CreateModeless(g_MainWindow);
}

void ShowGpsPanel() {
    g_GpsPanel.Show();
    UpdateGpsPanel();
    g_GpsPanel.ApplyRecording();
}

void HideGpsPanel() {
    g_GpsPanel.Hide();
    CloseGpsTrackLog();
}

void UpdateGpsPanel() {
    // A posted update may arrive after the stop.
    if (!IsGpsRunning() || !g_GpsPanel.Window())
        return;
    const gps_fix_t fix = GetGpsFix();
    g_GpsPanel.Update(fix);
    if (!fix.position)
        return;
    if (std::exchange(g_MarkerPosition, fix.position) != fix.position)
        InvalidateMapView();
    if (g_GpsPanel.KeepsVisible())
        KeepInView(*fix.position);
}

void DrawGpsMarker(HDC dc) {
    if (!g_MarkerPosition || IsMapExtentEmpty())
        return;
    const gps_fix_t fix = GetGpsFix();
    const pixel_t at = MapToView(*g_MarkerPosition);
    const float heading = ToRadians(fix.heading.value_or(0));
    const POINT corners[] = {TurnedPoint(at, heading, kMarkerHalfWidth, 0),
                             TurnedPoint(at, heading, -kMarkerHalfWidth, 0),
                             TurnedPoint(at, heading, 0, kMarkerLength)};
    const saved_dc_t saved(dc);
    SetROP2(dc, R2_COPYPEN);
    SelectObject(dc, GetStockObject(WHITE_PEN));
    SelectObject(dc, g_BlackBrush);
    Polygon(dc, corners, std::size(corners));

    if (const int radius = FloorToPixel(fix.horizontal_error.value_or(0) / g_ViewScale); radius > kMarkerLength) {
        SelectObject(dc, g_NullBrush);
        Ellipse(dc, at.x - radius, at.y - radius, at.x + radius, at.y + radius);
    }
}
