// The property sheet of one vertex.
#include "core/host.h"
#include "editing/properties/coordinate_text.h"
#include "editing/sheets/sheets.h"
#include "platform/settings.h"
#include "resources/object_sheet_ids.h"
#include "resources/string_ids.h"
#include "shell/dialogs/point_fields.h"
#include "shell/dialogs/property_sheet.h"

namespace {

constexpr char kStartPageSetting[] = "NodePropertiesPage";

class CNodePage : public CPointFields<CPropertyPage> {
public:
    CNodePage(rgn_t& object, int element, int index)
        : CPointFields(IDD_NODE_POINT), object_(object), element_(element), index_(index) {}

private:
    bool HasPoint() const {
        return element_ >= 0 && element_ < std::ssize(object_.elements) && index_ >= 0 &&
               index_ < std::ssize(object_.elements[element_].points);
    }

    void OnInit() override {
        Item(IDC_NODE_NUMBER).SetInt(index_);
        if (!HasPoint())
            return;
        InitPointFields(object_.elements[element_].points[index_]);
        OnChange({IDC_VERTEX_LATITUDE, IDC_VERTEX_LONGITUDE}, [this] {
            SetChanged();
            EnableWindow(GetDlgItem(Sheet(), IDOK), TypedPoint().has_value());
        });
    }

    void OnActivate() override { WriteSettingInt(kStartPageSetting, 0); }

    bool OnApply() override {
        const std::optional<point_t> typed = TypedPoint();
        if (HasPoint() && typed && MoveVertexToTyped(object_, element_, index_, *typed))
            RedrawMap();
        return true;
    }

    rgn_t& object_;
    int element_;
    int index_;
};

}  // namespace

// As the object's sheet, it does not open while a load may place another map.
void ShowNodePropertiesSheet(rgn_t& object, int element, int index) {
    if (g_Busy)
        return;
    const std::lock_guard lock(g_MapLock);
    CNodePage point(object, element, index);
    CPropertyPage routing(IDD_NODE_ROUTING);
    std::vector<CPropertyPage*> pages = {&point};
    if (object.IsPolyline())
        pages.push_back(&routing);
    RunPropertySheet(GetResString(IDS_NODE_PROPERTIES), pages, ReadSettingInt(kStartPageSetting, 0));
}
