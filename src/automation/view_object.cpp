#include "automation/view_object.h"

#include "automation/connection_point.h"
#include "automation/overlay_objects.h"
#include "shell/tools/tools.h"
#include "shell/view/detail_levels.h"
#include "shell/view/view_flags.h"
#include "shell/view/view_transform.h"
#include "shell/view/win/map_view.h"
#include "shell/view/win/mini_map.h"
#include "shell/view/zoom.h"

namespace {

// From metres per pixel to the denominator of the map's scale, for pixels of a quarter of a millimetre.
constexpr double kScaleFactor = 4000;

const struct {
    MaptipOptions bit;
    bool map_tip_flags_t::*flag;
} kMapTipOptions[] = {
    {mtoShowType, &map_tip_flags_t::type},
    {mtoShowStreetAndNumber, &map_tip_flags_t::street_and_number},
    {mtoShowCityAndRegion, &map_tip_flags_t::city},
    {mtoShowZipCode, &map_tip_flags_t::zip},
    {mtoShowPhone, &map_tip_flags_t::phone},
    {mtoShowComment, &map_tip_flags_t::comment},
    {mtoShowLengthOrArea, &map_tip_flags_t::length_or_area},
};

RECT ViewRectInParent() {
    RECT rect{};
    GetWindowRect(g_MapView, &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(g_MapView), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

point_t PointOfPixel(int x, int y) {
    const std::lock_guard lock(g_MapLock);
    return ViewToMap(x, y);
}

point_t ViewCenter() {
    return PointOfPixel(g_ViewSize.width / 2, g_ViewSize.height / 2);
}

// A method that cannot fail but by an exception.
template <typename Body>
HRESULT Do(Body body) {
    return RunComMethod([&] {
        body();
        return S_OK;
    });
}

HRESULT PutFlag(bool& flag, VARIANT_BOOL value) {
    flag = value;
    return S_OK;
}

template <typename Overlay, typename Interface>
HRESULT AddOverlay(overlay_list_t<Overlay>& list, Interface** result) {
    if (!result)
        return E_POINTER;
    *result = nullptr;
    return Do([&] { *result = WrapOverlay(list.emplace_back(std::make_shared<Overlay>())).Detach(); });
}

// The flags that a client sets are neither stored nor shown until it calls Refresh.
class CComView final : public CComEventSource<IView, IViewEventsSink> {
public:
    STDMETHODIMP get_hWnd(LONG* value) override { return ReturnValue(HandleToLong(g_MapView), value); }
    STDMETHODIMP get_Left(LONG* value) override { return ReturnValue(ViewRectInParent().left, value); }
    STDMETHODIMP get_Top(LONG* value) override { return ReturnValue(ViewRectInParent().top, value); }
    STDMETHODIMP get_Width(LONG* value) override {
        const RECT rect = ViewRectInParent();
        return ReturnValue(rect.right - rect.left, value);
    }
    STDMETHODIMP get_Height(LONG* value) override {
        const RECT rect = ViewRectInParent();
        return ReturnValue(rect.bottom - rect.top, value);
    }
    STDMETHODIMP Move(LONG left, LONG top, LONG width, LONG height) override {
        return Do([&] { SetWindowPos(g_MapView, nullptr, left, top, width, height, SWP_NOZORDER); });
    }

    STDMETHODIMP get_Tool(Tool* value) override { return ReturnValue(GetCurrentToolId(), value); }
    STDMETHODIMP put_Tool(Tool value) override {
        return Do([&] { SetCurrentTool(value >= ZoomTool && value <= DummyTool ? value : DragTool); });
    }

    STDMETHODIMP get_ShowMiniMap(VARIANT_BOOL* value) override { return ReturnValue(IsMiniMapShown(), value); }
    STDMETHODIMP put_ShowMiniMap(VARIANT_BOOL value) override {
        return Do([&] { SetMiniMapVisible(value); });
    }
    STDMETHODIMP get_ShowLabels(VARIANT_BOOL* value) override { return ReturnValue(g_ShowLabels, value); }
    STDMETHODIMP put_ShowLabels(VARIANT_BOOL value) override { return PutFlag(g_ShowLabels, value); }
    STDMETHODIMP get_ShowRuler(VARIANT_BOOL* value) override { return ReturnValue(g_ShowRuler, value); }
    STDMETHODIMP put_ShowRuler(VARIANT_BOOL value) override { return PutFlag(g_ShowRuler, value); }
    STDMETHODIMP get_ShowGridLines(VARIANT_BOOL* value) override { return ReturnValue(g_ShowGrid, value); }
    STDMETHODIMP put_ShowGridLines(VARIANT_BOOL value) override { return PutFlag(g_ShowGrid, value); }
    STDMETHODIMP get_ShowAttachments(VARIANT_BOOL* value) override { return ReturnValue(g_ShowAttachments, value); }
    STDMETHODIMP put_ShowAttachments(VARIANT_BOOL value) override { return PutFlag(g_ShowAttachments, value); }
    STDMETHODIMP get_ShowRoutingNodes(VARIANT_BOOL* value) override { return ReturnValue(g_ShowRGNodes, value); }
    STDMETHODIMP put_ShowRoutingNodes(VARIANT_BOOL value) override { return PutFlag(g_ShowRGNodes, value); }
    STDMETHODIMP get_ShowTransparentPolygons(VARIANT_BOOL* value) override {
        return ReturnValue(g_TransparentPolygons, value);
    }
    STDMETHODIMP put_ShowTransparentPolygons(VARIANT_BOOL value) override {
        return PutFlag(g_TransparentPolygons, value);
    }

    STDMETHODIMP get_MaptipOptions(LONG* value) override {
        LONG bits = 0;
        for (const auto& [bit, flag] : kMapTipOptions)
            bits |= g_MapTipFlags.*flag ? bit : 0;
        return ReturnValue(bits, value);
    }
    STDMETHODIMP put_MaptipOptions(LONG bits) override {
        for (const auto& [bit, flag] : kMapTipOptions)
            g_MapTipFlags.*flag = bits & bit;
        return S_OK;
    }

    STDMETHODIMP get_Scale(double* value) override { return ReturnValue(g_ViewScale * kScaleFactor, value); }
    STDMETHODIMP put_Scale(double value) override { return ZoomTo(static_cast<float>(value / kScaleFactor)); }
    STDMETHODIMP ZoomIn() override { return ZoomTo(g_ViewScale / kZoomStep); }
    STDMETHODIMP ZoomOut() override { return ZoomTo(g_ViewScale * kZoomStep); }

    STDMETHODIMP get_Latitude(double* value) override { return ReturnValue(ViewCenter().y, value); }
    STDMETHODIMP get_Longitude(double* value) override { return ReturnValue(ViewCenter().x, value); }
    STDMETHODIMP SetPosition(double latitude, double longitude) override {
        return Do([&] { CenterViewOn(ToPoint(latitude, longitude)); });
    }

    STDMETHODIMP get_ZoomLevel(LONG* value) override { return ReturnValue(GetCurrentLevel(), value); }
    STDMETHODIMP put_ZoomLevel(LONG level) override {
        return RunComMethod([&] { return SetCurrentLevel(level) ? Refresh() : S_FALSE; });
    }
    STDMETHODIMP SetZoomLevelAuto() override {
        return Do([] {
            SetCurrentLevel(kAutomaticLevel);
            RedrawMap();
        });
    }
    STDMETHODIMP Refresh() override { return Do(RedrawMap); }

    STDMETHODIMP ConvertPosition2View(double latitude, double longitude, LONG* x, LONG* y) override {
        const pixel_t pixel = MapToView(ToPoint(latitude, longitude));
        return FAILED(ReturnValue(pixel.x, x)) ? E_POINTER : ReturnValue(pixel.y, y);
    }
    STDMETHODIMP ConvertView2Position(LONG x, LONG y, double* latitude, double* longitude) override {
        const point_t point = PointOfPixel(x, y);
        return FAILED(ReturnValue(point.y, latitude)) ? E_POINTER : ReturnValue(point.x, longitude);
    }

    STDMETHODIMP AddCursor(ICursor** cursor) override { return AddOverlay(g_OverlayCursors, cursor); }
    STDMETHODIMP AddPath(IPath** path) override { return AddOverlay(g_OverlayPaths, path); }
    // Releasing a tag can run the client's code, which must find the list in order.
    STDMETHODIMP DeleteAllCursors() override {
        return Do([] { std::exchange(g_OverlayCursors, {}); });
    }
    STDMETHODIMP DeleteAllPaths() override {
        return Do([] { std::exchange(g_OverlayPaths, {}); });
    }
    STDMETHODIMP SetCursorLabelFont(BSTR face, LONG height, VARIANT_BOOL bold, VARIANT_BOOL italic) override {
        return Do([&] { SetOverlayLabelFont(FromWide(face), height, bold, italic); });
    }

private:
    static HRESULT ZoomTo(float scale) {
        return Do([&] { SetViewScale(scale, true); });
    }
};

com_ptr_t<IViewEventsSink> ViewEventsSink() {
    return g_ComView ? static_cast<CComView*>(g_ComView.Get())->GetSink() : com_ptr_t<IViewEventsSink>();
}

com_ptr_t<ICursor> WrapCursorAt(int x, int y) {
    const auto cursor = FindOverlayCursorAt(x, y);
    return cursor ? WrapOverlay(cursor) : com_ptr_t<ICursor>();
}

// False when no client listens, or the call failed.
template <typename Event, typename Answer>
bool FireAtPixel(Event event, int x, int y, Answer* answer) {
    const auto sink = ViewEventsSink();
    if (!sink)
        return false;
    const point_t point = PointOfPixel(x, y);
    return SUCCEEDED((sink.Get()->*event)(point.y, point.x, WrapCursorAt(x, y), answer));
}

bool FireButtonEvent(decltype(&IViewEventsSink::OnLeftDown) event, int x, int y) {
    VARIANT_BOOL handled = VARIANT_FALSE;
    return FireAtPixel(event, x, y, &handled) && handled;
}

}  // namespace

void CreateComView() {
    g_ComView = MakeComObject<IView, CComView>();
}

void DestroyComView() {
    g_ComView->DeleteAllCursors();
    g_ComView->DeleteAllPaths();
    g_ComView.Close();
    DeleteOverlayLabelFont();
}

void FireOnScaleChange() {
    if (const auto sink = ViewEventsSink())
        sink->OnScaleChange(g_ViewScale);
}

void FireOnPositionChange() {
    if (const auto sink = ViewEventsSink()) {
        const point_t center = ViewCenter();
        sink->OnPositionChange(center.y, center.x);
    }
}

bool FireOnLeftDown(int x, int y) {
    return FireButtonEvent(&IViewEventsSink::OnLeftDown, x, y);
}

bool FireOnLeftUp(int x, int y) {
    return FireButtonEvent(&IViewEventsSink::OnLeftUp, x, y);
}

bool FireOnRightDown(int x, int y) {
    return FireButtonEvent(&IViewEventsSink::OnRightDown, x, y);
}

bool FireOnRightUp(int x, int y) {
    return FireButtonEvent(&IViewEventsSink::OnRightUp, x, y);
}

bool FireOnDoubleClick(int x, int y) {
    return FireButtonEvent(&IViewEventsSink::OnDoubleClick, x, y);
}

std::string FireOnHover(int x, int y) {
    unique_handle_t<BSTR, SysFreeString> text;
    return FireAtPixel(&IViewEventsSink::OnHover, x, y, text.Receive()) ? FromWide(text) : std::string();
}
