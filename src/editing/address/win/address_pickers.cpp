#include "editing/address/win/address_pickers.h"

#include "editing/address/win/address_lists.h"
#include "resources/address_items_ids.h"
#include "shell/dialogs/dialog.h"

namespace {

list_sort_t g_CityOrder;
list_sort_t g_HighwayOrder;
list_sort_t g_ZipOrder;

template <typename AddressItem>
class CPicker : public CDialog {
protected:
    CPicker(int template_id, AddressItem*& item) : CDialog(template_id), item_(item) {}

    virtual void Fill(const AddressItem* selected) = 0;
    virtual AddressItem* Selected() const = 0;

private:
    void OnInit() override {
        Fill(item_);
        for (const UINT code : {NM_CLICK, LVN_KEYDOWN, LVN_ITEMCHANGED})
            OnNotify(IDC_ADDRESS_LIST, code, [this] { Item(IDOK).Enable(true); });
        OnOpenItem(IDC_ADDRESS_LIST, [this] {
            if (OnOk())
                Close(true);
        });
    }

    bool OnOk() override {
        AddressItem* selected = Selected();
        if (selected)
            item_ = selected;
        return selected != nullptr;
    }

    AddressItem*& item_;
};

template <typename AddressItem>
class CTablePicker : public CPicker<AddressItem> {
public:
    CTablePicker(int template_id, AddressItem*& item, address_table_t table, list_sort_t& order)
        : CPicker<AddressItem>(template_id, item), table_(std::move(table)), order_(order) {}

private:
    void Fill(const AddressItem* selected) override {
        FillAddressList(this->List(IDC_ADDRESS_LIST), table_, order_, selected, "");
        this->SortOnColumnClick(IDC_ADDRESS_LIST, order_);
    }

    AddressItem* Selected() const override {
        const list_view_t list = this->List(IDC_ADDRESS_LIST);
        return static_cast<AddressItem*>(list.Selected<address_item_t*>().value_or(nullptr));
    }

    address_table_t table_;
    list_sort_t& order_;
};

class CCityPicker : public CPicker<city_t> {
public:
    explicit CCityPicker(city_t*& city) : CPicker(IDD_SELECT_CITY, city) {}

private:
    void Fill(const city_t* selected) override {
        cities_.Attach(List(IDC_ADDRESS_LIST));
        cities_.Fill(selected);
    }

    city_t* Selected() const override { return cities_.Selected(); }

    std::optional<LRESULT> OnMessage(UINT message, WPARAM, LPARAM lparam) override {
        return cities_.HandleMessage(message, lparam);
    }

    CCityList cities_{g_CityOrder, kCityCountry, ""};
};

}  // namespace

bool SelectCityDialog(HWND parent, city_t*& city) {
    return CCityPicker(city).RunModal(parent);
}

bool SelectHighwayDialog(HWND parent, highway_t*& highway) {
    return CTablePicker(IDD_SELECT_HIGHWAY, highway, HighwayTable(), g_HighwayOrder).RunModal(parent);
}

bool SelectZipDialog(HWND parent, zip_t*& zip) {
    return CTablePicker(IDD_SELECT_ZIP, zip, ZipTable(), g_ZipOrder).RunModal(parent);
}
