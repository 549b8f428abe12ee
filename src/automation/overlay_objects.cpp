#include "automation/overlay_objects.h"

#include "platform/files.h"

namespace {

// What cursors and paths have in common.
template <typename Interface, typename Overlay, overlay_list_t<Overlay>& kList>
class CComOverlay : public CComDualInterface<Interface> {
public:
    explicit CComOverlay(std::weak_ptr<Overlay> overlay) : overlay_(std::move(overlay)) {}

    STDMETHODIMP Delete() override {
        return Change([this](Overlay&) { std::erase(kList, overlay_.lock()); });
    }
    STDMETHODIMP get_Color(LONG* value) override { return Get(&Overlay::color, value); }
    STDMETHODIMP put_Color(LONG value) override { return Put(&Overlay::color, value); }
    STDMETHODIMP get_Hidden(VARIANT_BOOL* value) override { return Get(&Overlay::hidden, value); }
    STDMETHODIMP put_Hidden(VARIANT_BOOL value) override { return Put(&Overlay::hidden, value); }

    STDMETHODIMP get_Tag(VARIANT* value) override {
        if (!value)
            return E_POINTER;
        VariantInit(value);
        return Use([&](Overlay& overlay) { return VariantCopy(value, &overlay.tag); });
    }
    // A script passes its variables by reference, and those do not outlive it.
    STDMETHODIMP put_Tag(VARIANT value) override {
        return Use([&](Overlay& overlay) { return VariantCopyInd(&overlay.tag, &value); });
    }

protected:
    template <typename Body>
    HRESULT Use(Body body) {
        const std::shared_ptr<Overlay> overlay = overlay_.lock();
        return overlay ? RunComMethod([&] { return body(*overlay); }) : CO_E_OBJNOTCONNECTED;
    }
    template <typename Body>
    HRESULT Change(Body body) {
        return Use([&](Overlay& overlay) {
            body(overlay);
            return S_OK;
        });
    }
    // The property is a field, or a function of the overlay.
    template <typename Property, typename Value>
    HRESULT Get(Property property, Value* result) {
        return Use([&](Overlay& overlay) { return ReturnValue(std::invoke(property, overlay), result); });
    }
    template <typename Field, typename Value>
    HRESULT Put(Field Overlay::*field, Value value) {
        return Change([&](Overlay& overlay) { overlay.*field = static_cast<Field>(value); });
    }

private:
    std::weak_ptr<Overlay> overlay_;
};

HRESULT LoadCursorImage(overlay_cursor_t& cursor, const std::string& path, POINT hot_spot) {
    const mapped_file_t file(path);
    if (file.Bytes().empty())
        return file.WasOpened() ? E_FAIL : E_INVALIDARG;
    com_ptr_t<IPicture> image;
    const HRESULT result = DecodeOlePicture(file.Bytes(), image);
    if (SUCCEEDED(result)) {
        cursor.image = std::move(image);
        cursor.hot_spot = hot_spot;
    }
    return result;
}

class CComCursor final : public CComOverlay<ICursor, overlay_cursor_t, g_OverlayCursors> {
    using cursor_t = overlay_cursor_t;

public:
    using CComOverlay::CComOverlay;

    STDMETHODIMP get_Latitude(double* value) override {
        return Get([](cursor_t& cursor) { return cursor.position.y; }, value);
    }
    STDMETHODIMP get_Longitude(double* value) override {
        return Get([](cursor_t& cursor) { return cursor.position.x; }, value);
    }
    STDMETHODIMP SetPosition(double latitude, double longitude) override {
        return Put(&cursor_t::position, ToPoint(latitude, longitude));
    }

    STDMETHODIMP get_Heading(double* value) override { return Get(&cursor_t::heading, value); }
    STDMETHODIMP put_Heading(double value) override { return Put(&cursor_t::heading, value); }
    STDMETHODIMP get_HasHeading(VARIANT_BOOL* value) override { return Get(&cursor_t::has_heading, value); }
    STDMETHODIMP put_HasHeading(VARIANT_BOOL value) override { return Put(&cursor_t::has_heading, value); }
    STDMETHODIMP get_Radius(LONG* value) override { return Get(&cursor_t::radius, value); }
    STDMETHODIMP put_Radius(LONG value) override { return Put(&cursor_t::radius, value); }
    STDMETHODIMP get_ArrowColor(LONG* value) override { return Get(&cursor_t::arrow_color, value); }
    STDMETHODIMP put_ArrowColor(LONG value) override { return Put(&cursor_t::arrow_color, value); }

    STDMETHODIMP get_Label(BSTR* value) override {
        return Use([&](cursor_t& cursor) { return ReturnBstr(cursor.label, value); });
    }
    STDMETHODIMP put_Label(BSTR value) override {
        return Change([&](cursor_t& cursor) { cursor.label = FromWide(value); });
    }
    STDMETHODIMP get_LabelColor(LONG* value) override { return Get(&cursor_t::label_color, value); }
    STDMETHODIMP put_LabelColor(LONG value) override { return Put(&cursor_t::label_color, value); }
    STDMETHODIMP get_LabelX0(LONG* value) override {
        return Get([](cursor_t& cursor) { return cursor.label_offset.x; }, value);
    }
    STDMETHODIMP get_LabelY0(LONG* value) override {
        return Get([](cursor_t& cursor) { return cursor.label_offset.y; }, value);
    }
    STDMETHODIMP get_LabelAlignment(LONG* value) override { return Get(&cursor_t::label_alignment, value); }
    STDMETHODIMP SetLabelAlignment(LONG x0, LONG y0, LONG alignment) override {
        return Change([&](cursor_t& cursor) {
            cursor.label_offset = {x0, y0};
            cursor.label_alignment = alignment;
        });
    }

    STDMETHODIMP LoadImageFromFile(BSTR path, LONG x0, LONG y0) override {
        return Use([&](cursor_t& cursor) { return LoadCursorImage(cursor, FromWide(path), {x0, y0}); });
    }
    STDMETHODIMP UnloadImage() override {
        return Change([](cursor_t& cursor) { cursor.image.Close(); });
    }
};

class CComPath final : public CComOverlay<IPath, overlay_path_t, g_OverlayPaths> {
    using path_t = overlay_path_t;

public:
    using CComOverlay::CComOverlay;

    STDMETHODIMP get_Width(LONG* value) override { return Get(&path_t::width, value); }
    STDMETHODIMP put_Width(LONG value) override { return Put(&path_t::width, value); }

    STDMETHODIMP get_HighlightedColor(LONG* value) override { return Get(&path_t::highlighted_color, value); }
    STDMETHODIMP put_HighlightedColor(LONG value) override { return Put(&path_t::highlighted_color, value); }
    STDMETHODIMP get_HighlightedSegmentFrom(LONG* value) override { return Get(&path_t::highlighted_from, value); }
    STDMETHODIMP get_HighlightedSegmentTo(LONG* value) override { return Get(&path_t::highlighted_to, value); }
    STDMETHODIMP SetHighlightedSegment(LONG from, LONG to) override {
        return Change([&](path_t& path) {
            path.highlighted_from = from;
            path.highlighted_to = to;
        });
    }

    STDMETHODIMP get_Points(LONG* count) override {
        return Get([](path_t& path) { return path.points.size(); }, count);
    }
    STDMETHODIMP AppendPoint(double latitude, double longitude) override {
        return Change([&](path_t& path) { path.points.push_back(ToPoint(latitude, longitude)); });
    }
    STDMETHODIMP DeleteAllPoints() override {
        return Change([](path_t& path) { path.points.clear(); });
    }
};

}  // namespace

com_ptr_t<ICursor> WrapOverlay(const std::shared_ptr<overlay_cursor_t>& cursor) {
    return MakeComObject<ICursor, CComCursor>(cursor);
}

com_ptr_t<IPath> WrapOverlay(const std::shared_ptr<overlay_path_t>& path) {
    return MakeComObject<IPath, CComPath>(path);
}
