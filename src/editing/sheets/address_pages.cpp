// The pages of an object's postal address, and of a highway exit.
#include "core/document.h"
#include "core/host.h"
#include "core/types/type_set.h"
#include "editing/address/address_tables.h"
#include "editing/address/win/address_pickers.h"
#include "editing/attribute_actions.h"
#include "editing/sheets/object_pages.h"
#include "resources/object_sheet_ids.h"
#include "resources/picture_ids.h"

namespace {

// The edit that shows an address item, and the buttons that pick and clear it.
struct item_controls_t {
    int text;
    int pick;
    int clear;
};

class CPostalPage : public CObjectPage {
protected:
    using CObjectPage::CObjectPage;

    const rgn_extra_t& Extra() const { return object_.ExtraOrDefault(); }

    // `pending` holds the user's choice until it is applied.
    template <typename AddressItem>
    void InitItem(item_controls_t ids, AddressItem*& pending, bool (*picker)(HWND, AddressItem*&), bool enabled) {
        const auto show = [this, ids, &pending] { Item(ids.text).SetText(AddressItemText(pending)); };
        show();
        Item(ids.clear).SetButtonIcon(kIconClear);
        EnableItems({ids.text, ids.pick, ids.clear}, enabled);
        OnClick(ids.pick, [this, picker, &pending] { picker(Window(), pending); });
        OnClick(ids.clear, [&pending] { pending = nullptr; });
        OnChange({ids.pick, ids.clear}, show);
        SetChangedBy({ids.pick, ids.clear});
    }

    void InitText(int id, const fstring& text, bool enabled = true) {
        Item(id).SetText(text);
        Item(id).Enable(enabled);
        SetChangedBy({id});
    }

    void ApplyText(int id, const fstring& old_text, void (*set)(rgn_t&, const fstring&)) const {
        if (const std::string text = Item(id).Text(); Item(id).IsEnabled() && old_text != text)
            set(object_, text);
    }
};

class CShortAddressPage : public CPostalPage {
public:
    CShortAddressPage(int template_id, rgn_t& object) : CPostalPage(template_id, object) {}

protected:
    void OnInit() override {
        InitItem({IDC_POSTAL_CITY, IDC_POSTAL_PICK_CITY, IDC_POSTAL_CLEAR_CITY}, city_, SelectCityDialog,
                 !g_Map.cities.empty());
        InitText(IDC_POSTAL_PHONE, Extra().phone);
    }

    void ApplyCity() const {
        if (city_ != Extra().city)
            SetObjectCity(object_, city_);
    }
    void ApplyPhone() const { ApplyText(IDC_POSTAL_PHONE, Extra().phone, SetObjectPhone); }

private:
    bool ApplyToObject() override {
        ApplyCity();
        ApplyPhone();
        RedrawMap();
        return true;
    }

    city_t* city_ = Extra().city;
};

class CAddressPage : public CShortAddressPage {
public:
    explicit CAddressPage(rgn_t& object) : CShortAddressPage(IDD_OBJECT_ADDRESS, object) {}

private:
    void OnInit() override {
        CShortAddressPage::OnInit();
        const type_set_t& type_set = *g_Map.type_set;
        const bool indexed = type_set.IsIndexedPoi(object_);
        // An exit keeps its description in the street's field.
        const bool exit = type_set.IsExit(object_);
        InitItem({IDC_POSTAL_ZIP, IDC_POSTAL_PICK_ZIP, IDC_POSTAL_CLEAR_ZIP}, zip_, SelectZipDialog,
                 indexed && !g_Map.zips.empty());
        InitText(IDC_POSTAL_HOUSE_NUMBER, Extra().house_number, indexed);
        InitText(IDC_POSTAL_STREET, exit ? fstring() : Extra().street_desc, indexed && !exit);

        const bool can_hide = &type_set == &g_RussaTypeSet || &type_set == &g_NavitelTypeSet;
        Item(IDC_POSTAL_FINDABLE).SetChecked(!can_hide || !object_.HasFlag(kRgnDontFind));
        Item(IDC_POSTAL_FINDABLE).Enable(can_hide);
        Item(IDC_POSTAL_INDEXED_CITY).SetChecked(object_.HasFlag(kRgnCity));
        Item(IDC_POSTAL_INDEXED_CITY).Enable(object_.kind == kPoint);
        SetChangedBy({IDC_POSTAL_FINDABLE, IDC_POSTAL_INDEXED_CITY});
    }

    bool ApplyToObject() override {
        const control_t findable = Item(IDC_POSTAL_FINDABLE);
        if (findable.IsEnabled() && findable.IsChecked() == object_.HasFlag(kRgnDontFind))
            SetDontFind(object_, !findable.IsChecked());
        ApplyCity();
        ApplyText(IDC_POSTAL_HOUSE_NUMBER, Extra().house_number, SetObjectHouseNumber);
        ApplyText(IDC_POSTAL_STREET, Extra().street_desc, SetObjectStreet);
        if (zip_ != Extra().zip)
            SetObjectZip(object_, zip_);
        ApplyPhone();
        if (const bool is_city = Item(IDC_POSTAL_INDEXED_CITY).IsChecked(); is_city != object_.HasFlag(kRgnCity))
            SetIndexedCity(object_, is_city);
        RedrawMap();
        return true;
    }

    zip_t* zip_ = Extra().zip;
};

class CHighwayExitsPage : public CPostalPage {
public:
    explicit CHighwayExitsPage(rgn_t& object) : CPostalPage(IDD_OBJECT_EXIT, object) {}

private:
    // The general page may have given the object another type since the sheet was opened.
    bool IsExit() const { return g_Map.type_set->IsExit(object_); }

    void OnInit() override {
        InitText(IDC_EXIT_DESCRIPTION, IsExit() ? Extra().street_desc : fstring(), IsExit());
        InitItem({IDC_EXIT_HIGHWAY, IDC_EXIT_PICK_HIGHWAY, IDC_EXIT_CLEAR_HIGHWAY}, highway_, SelectHighwayDialog,
                 IsExit() && !g_Map.highways.empty());
        List(IDC_EXIT_FACILITIES).Setup({{"Name"}, {"Type"}, {"Direction"}, {"Facilities"}});
        List(IDC_EXIT_FACILITIES).AutosizeColumns();
    }

    bool ApplyToObject() override {
        if (!IsExit())
            return true;
        ApplyText(IDC_EXIT_DESCRIPTION, Extra().street_desc, SetObjectDescription);
        if (highway_ != Extra().highway)
            SetObjectHighway(object_, highway_);
        RedrawMap();
        return true;
    }

    highway_t* highway_ = Extra().highway;
};

}  // namespace

page_ptr_t MakeAddressPage(rgn_t& object) {
    return std::make_unique<CAddressPage>(object);
}

page_ptr_t MakeShortAddressPage(rgn_t& object) {
    return std::make_unique<CShortAddressPage>(IDD_OBJECT_SHORT_ADDRESS, object);
}

page_ptr_t MakeHighwayExitsPage(rgn_t& object) {
    return std::make_unique<CHighwayExitsPage>(object);
}
