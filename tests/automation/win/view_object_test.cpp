// No client can obtain the View object, so these tests call it in the program's own process, as a script would.
#include "automation/view_object.h"

#include <gtest/gtest.h>

#include "automation/win/event_log.h"
#include "shell/document_commands.h"
#include "shell/program.h"
#include "shell/tools/tools.h"
#include "shell/view/view_flags.h"
#include "shell/view/view_transform.h"
#include "shell/view/win/back_buffer.h"
#include "shell/view/win/map_view.h"
#include "support/test_files.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kOrange = RGB(255, 128, 0);

struct variant_t : VARIANT {
    variant_t() { VariantInit(this); }
    variant_t(double number) : VARIANT{} {
        vt = VT_R8;
        dblVal = number;
    }
    variant_t(const std::string& text) : VARIANT{} {
        vt = VT_BSTR;
        ReturnBstr(text, &bstrVal);
    }
    variant_t(double* reference) : VARIANT{} {
        vt = VT_R8 | VT_BYREF;
        pdblVal = reference;
    }
    variant_t(LONG* reference) : VARIANT{} {
        vt = VT_I4 | VT_BYREF;
        plVal = reference;
    }
    variant_t(const variant_t& other) : variant_t() { VariantCopy(this, const_cast<variant_t*>(&other)); }
    ~variant_t() { VariantClear(this); }

    double Number() const {
        variant_t number;
        EXPECT_EQ(VariantChangeType(&number, const_cast<variant_t*>(this), 0, VT_R8), S_OK);
        return number.dblVal;
    }
};

// Late binding by name. Each call must succeed.
class script_object_t {
public:
    explicit script_object_t(IDispatch* object) : object_(object) { object->AddRef(); }

    HRESULT Try(const char* name, WORD kind, std::initializer_list<variant_t> arguments, VARIANT* result = nullptr) {
        std::wstring wide = ToWide(name);
        LPOLESTR names = wide.data();
        DISPID id = 0;
        EXPECT_EQ(object_->GetIDsOfNames(IID_NULL, &names, 1, 0, &id), S_OK) << name;
        std::vector<variant_t> reversed(std::rbegin(arguments), std::rend(arguments));
        DISPID put = DISPID_PROPERTYPUT;
        DISPPARAMS parameters{reversed.data(), &put, static_cast<UINT>(reversed.size()), kind == DISPATCH_PROPERTYPUT};
        return object_->Invoke(id, IID_NULL, 0, kind, &parameters, result, nullptr, nullptr);
    }
    variant_t Call(const char* name, std::initializer_list<variant_t> arguments = {}) {
        variant_t result;
        EXPECT_EQ(Try(name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, arguments, &result), S_OK) << name;
        return result;
    }
    double Get(const char* name) { return Call(name).Number(); }
    void Put(const char* name, const variant_t& value) {
        EXPECT_EQ(Try(name, DISPATCH_PROPERTYPUT, {value}), S_OK) << name;
    }
    script_object_t Make(const char* name) { return script_object_t(Call(name).pdispVal); }

    void ExpectToKeep(std::initializer_list<std::pair<const char*, double>> properties) {
        for (const auto& [name, value] : properties)
            Put(name, value);
        for (const auto& [name, value] : properties)
            EXPECT_EQ(Get(name), value) << name;
    }

private:
    com_ptr_t<IDispatch> object_;
};

struct view_log_t : counted_sink_t<IViewEventsSink> {
    std::string events;
    double scale = 0;
    double latitude = 0;
    VARIANT_BOOL answer = VARIANT_FALSE;

    STDMETHODIMP OnScaleChange(double value) override { return scale = value, S_OK; }
    STDMETHODIMP OnPositionChange(double value, double) override { return latitude = value, S_OK; }
    STDMETHODIMP OnLeftDown(double, double, ICursor* c, VARIANT_BOOL* out) override { return Note("down", c, out); }
    STDMETHODIMP OnLeftUp(double, double, ICursor* c, VARIANT_BOOL* out) override { return Note("up", c, out); }
    STDMETHODIMP OnRightDown(double, double, ICursor* c, VARIANT_BOOL* out) override { return Note("rdown", c, out); }
    STDMETHODIMP OnRightUp(double, double, ICursor* c, VARIANT_BOOL* out) override { return Note("rup", c, out); }
    STDMETHODIMP OnDoubleClick(double, double, ICursor* c, VARIANT_BOOL* out) override { return Note("two", c, out); }
    STDMETHODIMP OnHover(double, double, ICursor* cursor, BSTR* text) override {
        return cursor ? cursor->get_Label(text) : S_OK;
    }

    HRESULT Note(const char* event, ICursor* cursor, VARIANT_BOOL* handled) {
        events += event + (cursor ? " " + FromWide(script_object_t(cursor).Call("Label").bstrVal) : "") + ";";
        *handled = answer;
        return S_OK;
    }
};

class ComView : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(program_.emplace().Start(GetModuleHandleA(nullptr), SW_SHOW));
        OpenMapFile(SamplePath("map/town.mp"), true);
        WaitForLoadThread();
    }

    static script_object_t View() { return script_object_t(g_ComView); }
    static void PutAt(script_object_t& object, const char* method, int x, int y) {
        const point_t point = ViewToMap(x, y);
        object.Call(method, {point.y, point.x});
    }
    static COLORREF Pixel(int x, int y) { return GetPixel(*g_BackBuffer, x, y); }

    view_log_t log_;
    std::optional<CProgram> program_;
};

TEST_F(ComView, SteersTheViewAndReportsItsChanges) {
    DWORD cookie;
    FindEvents<IViewEventsSink>(g_ComView)->Advise(&log_, &cookie);
    script_object_t view = View();
    for (const char* flag : {"ShowMiniMap", "ShowLabels", "ShowRuler", "ShowGridLines", "ShowAttachments",
                             "ShowTransparentPolygons", "ShowRoutingNodes"}) {
        const double before = view.Get(flag);
        view.ExpectToKeep({{flag, -1 - before}});
        view.ExpectToKeep({{flag, before}});
    }
    view.ExpectToKeep({{"Tool", 1}, {"MaptipOptions", 5}, {"ZoomLevel", 1}, {"Scale", 40000}});
    EXPECT_TRUE(g_MapTipFlags.type && g_MapTipFlags.city && !g_MapTipFlags.zip);
    EXPECT_EQ(log_.scale, 10);
    view.Call("ZoomIn");
    EXPECT_NEAR(log_.scale, 8.4, 0.2);
    view.Call("ZoomOut");
    EXPECT_NEAR(log_.scale, 10, 0.3);
    EXPECT_EQ(g_ComView->put_ZoomLevel(7), S_FALSE);
    view.Call("SetZoomLevelAuto");
    EXPECT_EQ(view.Get("ZoomLevel"), -1);
    EXPECT_EQ(g_ComView->put_Tool(Tool{9}), S_OK);
    EXPECT_EQ(view.Get("Tool"), 0);

    view.Call("SetPosition", {55.73, 37.65});
    EXPECT_NEAR(log_.latitude, 55.73, 2e-4);
    EXPECT_NEAR(view.Get("Latitude"), 55.73, 2e-4);
    EXPECT_NEAR(view.Get("Longitude"), 37.65, 2e-4);
    double latitude = 0, longitude = 0;
    LONG x = 0, y = 0;
    view.Call("ConvertView2Position", {30.0, 70.0, &latitude, &longitude});
    view.Call("ConvertPosition2View", {latitude, longitude, &x, &y});
    EXPECT_NEAR(x, 30, 1);
    EXPECT_NEAR(y, 70, 1);

    view.Call("Move", {5.0, 40.0, 300.0, 200.0});
    EXPECT_EQ(std::tuple(view.Get("Left"), view.Get("Top"), view.Get("Width"), view.Get("Height")),
              std::tuple(5, 40, 300, 200));
    EXPECT_EQ(view.Get("hWnd"), HandleToLong(g_MapView));
}

TEST_F(ComView, DrawsCursorsAndPathsAtTheNextRefresh) {
    script_object_t cursor = View().Make("AddCursor");
    cursor.ExpectToKeep({{"Color", kRed},
                         {"ArrowColor", kBlue},
                         {"Radius", 12},
                         {"Heading", 90},
                         {"HasHeading", -1},
                         {"LabelColor", 3},
                         {"Hidden", 0},
                         {"Tag", 42}});
    cursor.Call("SetLabelAlignment", {20.0, -4.0, double{taBottom}});
    EXPECT_EQ(std::tuple(cursor.Get("LabelX0"), cursor.Get("LabelY0"), cursor.Get("LabelAlignment")),
              std::tuple(20, -4, 8));
    View().Call("SetCursorLabelFont", {std::string("Arial"), 20.0});
    PutAt(cursor, "SetPosition", 300, 40);
    EXPECT_EQ(cursor.Get("Latitude"), ViewToMap(300, 40).y);
    EXPECT_EQ(cursor.Get("Longitude"), ViewToMap(300, 40).x);

    script_object_t path = View().Make("AddPath");
    path.ExpectToKeep({{"Color", kBlue}, {"HighlightedColor", kOrange}, {"Width", 5}, {"Hidden", 0}, {"Tag", 7}});
    for (const int x : {200, 240, 280, 320})
        PutAt(path, "AppendPoint", x, 90);
    path.Call("SetHighlightedSegment", {1.0, 99.0});
    EXPECT_EQ(std::tuple(path.Get("Points"), path.Get("HighlightedSegmentFrom"), path.Get("HighlightedSegmentTo")),
              std::tuple(4, 1, 99));

    const COLORREF background = Pixel(300, 40);
    View().Call("Refresh");
    EXPECT_EQ(Pixel(308, 40), kBlue) << "the arrow points east";
    EXPECT_EQ(Pixel(295, 32), kRed);
    EXPECT_EQ(Pixel(220, 90), kBlue);
    EXPECT_EQ(Pixel(300, 90), kOrange);

    path.Call("DeleteAllPoints");
    cursor.Put("Hidden", -1.0);
    View().Call("Refresh");
    EXPECT_EQ(Pixel(300, 40), background);
    EXPECT_NE(Pixel(300, 90), kOrange);
}

TEST_F(ComView, APictureTakesThePlaceOfTheCircle) {
    const temp_folder_t folder;
    // One orange pixel.
    const char bmp[] =
        "BM:\0\0\0\0\0\0\0"
        "6\0\0\0(\0\0\0\1\0\0\0\1\0\0\0\1\0\x18\0\0\0\0\0\4\0\0\0"
        "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x80\xFF";
    script_object_t cursor = View().Make("AddCursor");
    cursor.Put("Color", double{kRed});
    PutAt(cursor, "SetPosition", 300, 40);
    const pixel_t at = MapToView(ViewToMap(300, 40));

    cursor.Call("LoadImageFromFile", {folder.Write("dot.bmp", {bmp, sizeof bmp}), 3.0, -2.0});
    EXPECT_NE(cursor.Try("LoadImageFromFile", DISPATCH_METHOD, {folder.Path("none.bmp"), 0.0, 0.0}), S_OK);
    View().Call("Refresh");
    EXPECT_EQ(Pixel(at.x - 3, at.y + 2), kOrange);
    EXPECT_NE(Pixel(at.x, at.y), kRed);

    cursor.Call("UnloadImage");
    View().Call("Refresh");
    EXPECT_EQ(Pixel(at.x, at.y), kRed);
}

TEST_F(ComView, ObjectsOfDeletedOverlaysFail) {
    for (const auto& [add, delete_all] : {std::pair{"AddCursor", "DeleteAllCursors"}, {"AddPath", "DeleteAllPaths"}}) {
        script_object_t first = View().Make(add);
        script_object_t second = View().Make(add);
        first.Call("Delete");
        EXPECT_NE(first.Try("Delete", DISPATCH_METHOD, {}), S_OK);
        second.Put("Color", 1.0);
        View().Call(delete_all);
        EXPECT_NE(second.Try("Color", DISPATCH_PROPERTYPUT, {1.0}), S_OK);
    }
}

TEST_F(ComView, TheClientSeesTheMouseBeforeTheTool) {
    DWORD cookie;
    FindEvents<IViewEventsSink>(g_ComView)->Advise(&log_, &cookie);
    for (const auto& [label, x] : {std::pair{"Первый", 300}, {"Второй", 304}}) {
        script_object_t cursor = View().Make("AddCursor");
        cursor.Put("Label", std::string(label));
        PutAt(cursor, "SetPosition", x, 40);
    }
    const auto send = [](UINT message, int x) { SendMessageA(g_MapView, message, 0, MAKELPARAM(x, 40)); };
    SetCurrentTool(DragTool);

    log_.answer = VARIANT_TRUE;
    send(WM_LBUTTONDOWN, 303);
    EXPECT_FALSE(g_Capture.capturing);
    for (const UINT message : {WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP})
        send(message, 310);
    log_.answer = VARIANT_FALSE;
    send(WM_LBUTTONDOWN, 200);
    EXPECT_TRUE(g_Capture.capturing);
    send(WM_LBUTTONUP, 200);
    EXPECT_EQ(log_.events, "down Первый;up Второй;two Второй;rdown Второй;rup Второй;down;up;");
    EXPECT_EQ(FireOnHover(300, 40), "Первый");
    EXPECT_EQ(FireOnHover(200, 40), "");

    program_.reset();
    EXPECT_EQ(log_.references, 0u);
}

}  // namespace
