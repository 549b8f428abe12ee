#include "editing/address/win/address_sheet.h"

#include <algorithm>

#include "core/document.h"
#include "core/message_boxes.h"
#include "core/types/type_set.h"
#include "editing/address/address_actions.h"
#include "editing/address/win/address_dialogs.h"
#include "editing/address/win/address_lists.h"
#include "formats/map/text/text_format.h"
#include "resources/address_items_ids.h"
#include "shell/dialogs/input_dialogs.h"
#include "shell/dialogs/property_sheet.h"
#include "shell/view/zoom.h"

namespace {

list_sort_t g_CountryOrder;
list_sort_t g_RegionOrder;
list_sort_t g_CityOrder;
list_sort_t g_ZipOrder;
list_sort_t g_HighwayOrder;

class CItemsPage : public CPropertyPage {
protected:
    using CPropertyPage::CPropertyPage;

    virtual void Fill(const address_item_t* selected) = 0;
    virtual address_item_t* Selected() const = 0;
    // The new item; null when none was made.
    virtual const address_item_t* Add() = 0;
    virtual void Edit(address_item_t& item) = 0;
    virtual void Delete(address_item_t& item) = 0;
    virtual bool CanGoTo() const { return false; }

    void OnInit() override {
        OnChange({IDC_ADDRESS_LIST}, [this] { EnableItemListButtons(); });
        OnClick(IDC_ADDRESS_ADD, [this] {
            if (const address_item_t* added = Add())
                Refill(added);
        });
        OnClick(IDC_ADDRESS_EDIT, [this] {
            if (address_item_t* item = Selected())
                Edit(*item);
        });
        OnClick(IDC_ADDRESS_DELETE, [this] {
            if (address_item_t* item = Selected())
                Delete(*item);
        });
    }

    void Refill(const address_item_t* selected) {
        Fill(selected);
        Item(IDC_ADDRESS_TOTAL).SetTextF("Total: %d", List(IDC_ADDRESS_LIST).Count());
        EnableItemListButtons();
    }

    bool Rename(address_item_t& item, const char* title) const {
        fstring name = item.name;
        return ShowEditTextDialog(Window(), name, title, false) && RenameAddressItem(item, name);
    }

    // Asks for the name and the region of a new city or highway, and adds it.
    bool AddToRegion(bool (*add)(const fstring&, region_t&)) const {
        if (g_Map.regions.empty()) {
            ShowWarningBox("Please create regions first.");
            return false;
        }
        const auto item = AskNewAddressItem(Window(), "Regions:", RegionTable(), g_RegionOrder);
        return item && add(item->name, static_cast<region_t&>(*item->owner));
    }

private:
    void EnableItemListButtons() const {
        EnableItems({IDC_ADDRESS_DELETE, IDC_ADDRESS_EDIT}, Selected() != nullptr);
        if (const control_t go_to = Item(IDC_ADDRESS_GO_TO))
            go_to.Enable(CanGoTo());
    }
};

// A page whose list holds its own rows.
class CTablePage : public CItemsPage {
protected:
    CTablePage(int template_id, address_table_t (*table)(), list_sort_t& order)
        : CItemsPage(template_id), table_(table), order_(order) {}

    // True when the item has changed.
    virtual bool EditTexts(address_item_t& item) = 0;

    template <typename AddressItem>
    bool RenameWithCode(address_item_t& item, const char* title) const {
        auto& coded = static_cast<AddressItem&>(item);
        fstring name = coded.name;
        fstring abbreviation = coded.abbreviation;
        return EditNameAndCode(Window(), name, abbreviation, title) && RenameAddressItemAbbr(coded, name, abbreviation);
    }

private:
    void OnInit() override {
        CItemsPage::OnInit();
        SortOnColumnClick(IDC_ADDRESS_LIST, order_);
    }
    void OnActivate() override { Refill(Selected()); }

    void Fill(const address_item_t* selected) override {
        FillAddressList(List(IDC_ADDRESS_LIST), table_(), order_, selected, kNoAddressText);
    }

    address_item_t* Selected() const override {
        return List(IDC_ADDRESS_LIST).Selected<address_item_t*>().value_or(nullptr);
    }

    // The row stays where it is, whatever the order.
    void Edit(address_item_t& item) override {
        if (!EditTexts(item))
            return;
        const list_view_t list = List(IDC_ADDRESS_LIST);
        const address_table_t table = table_();
        const auto row = std::ranges::find(table.rows, &item, &address_row_t::item);
        ShowAddressRow(list, list.FindItem(&item), *row, kNoAddressText);
        list.AutosizeColumns();
    }

    void Delete(address_item_t& item) override {
        DeleteAddressItem(item);
        Refill(nullptr);
    }

    address_table_t (*table_)();
    list_sort_t& order_;
};

class CCountriesPage : public CTablePage {
public:
    CCountriesPage() : CTablePage(IDD_COUNTRIES, CountryTable, g_CountryOrder) {}

private:
    const address_item_t* Add() override {
        fstring name;
        fstring abbreviation;
        if (!EditNameAndCode(Window(), name, abbreviation, "Add country") || !AddCountry(name, abbreviation))
            return nullptr;
        return &g_Map.countries.back();
    }

    bool EditTexts(address_item_t& item) override { return RenameWithCode<country_t>(item, "Rename country"); }
};

class CRegionsPage : public CTablePage {
public:
    CRegionsPage() : CTablePage(IDD_REGIONS, RegionTable, g_RegionOrder) {}

private:
    const address_item_t* Add() override {
        if (g_Map.countries.empty()) {
            ShowWarningBox("Please create countries first.");
            return nullptr;
        }
        const auto item = AskNewAddressItem(Window(), "Countries:", CountryTable(), g_CountryOrder);
        return item && AddRegion(item->name, static_cast<country_t&>(*item->owner)) ? &g_Map.regions.back() : nullptr;
    }

    bool EditTexts(address_item_t& item) override { return RenameWithCode<region_t>(item, "Rename region/province"); }
};

class CZipCodesPage : public CTablePage {
public:
    CZipCodesPage() : CTablePage(IDD_ZIP_CODES, ZipTable, g_ZipOrder) {}

private:
    const address_item_t* Add() override {
        fstring name;
        if (!ShowEditTextDialog(Window(), name, "Add zip code", false) || name.IsEmpty() || !AddZip(name))
            return nullptr;
        return &g_Map.zips.back();
    }

    bool EditTexts(address_item_t& item) override { return Rename(item, "Edit zip code"); }
};

class CHighwaysPage : public CTablePage {
public:
    CHighwaysPage() : CTablePage(IDD_HIGHWAYS, HighwayTable, g_HighwayOrder) {}

private:
    const address_item_t* Add() override { return AddToRegion(AddHighway) ? &g_Map.highways.back() : nullptr; }
    bool EditTexts(address_item_t& item) override { return Rename(item, "Edit highway"); }
};

class CCitiesPage : public CItemsPage {
public:
    CCitiesPage() : CItemsPage(IDD_CITIES) {}

private:
    void OnInit() override {
        cities_.Attach(List(IDC_ADDRESS_LIST));
        Item(IDC_ADDRESS_GO_TO).Show(g_Map.type_set != &g_HoluxTypeSet);
        CItemsPage::OnInit();
        OnClick(IDC_ADDRESS_GO_TO, [this] { GoTo(); });
    }
    void OnActivate() override { Refill(nullptr); }

    std::optional<LRESULT> OnMessage(UINT message, WPARAM, LPARAM lparam) override {
        return cities_.HandleMessage(message, lparam);
    }

    void Fill(const address_item_t* selected) override { cities_.Fill(static_cast<const city_t*>(selected)); }
    city_t* Selected() const override { return cities_.Selected(); }
    bool CanGoTo() const override { return Selected() && Selected()->indexed; }

    const address_item_t* Add() override { return AddToRegion(AddCity) ? &g_Map.cities.back() : nullptr; }

    void Edit(address_item_t& city) override {
        if (Rename(city, "Edit City"))
            Refill(&city);
    }

    void Delete(address_item_t& city) override {
        const city_t* next = cities_.At(List(IDC_ADDRESS_LIST).SelectedItem() + 1);
        DeleteAddressItem(city);
        Refill(next);
    }

    void GoTo() const {
        if (rgn_t* point = Selected() ? FindCityPoint(*Selected()) : nullptr)
            SelectAndShowObject(*point);
        else
            ShowErrorBox("City is not found.");
    }

    CCityList cities_{g_CityOrder, kCityUseCount, kNoAddressText};
};

}  // namespace

void ShowAddressItemsSheet() {
    CCountriesPage countries;
    CRegionsPage regions;
    CCitiesPage cities;
    CZipCodesPage zips;
    CHighwaysPage highways;
    std::vector pages = {countries.Describe(), regions.Describe(), cities.Describe()};
    enum { kCountriesPage, kRegionsPage, kCitiesPage } start_page = kCountriesPage;
    {
        const std::lock_guard lock(g_MapLock);
        if (IsGarminFamily(*g_Map.type_set))
            pages.push_back(zips.Describe());
        if (g_Map.type_set == &g_GarminTypeSet)
            pages.push_back(highways.Describe());
        if (!g_Map.regions.empty())
            start_page = g_Map.cities.empty() ? kRegionsPage : kCitiesPage;
    }
    RunSheet("Postal address items", pages, start_page, PSH_NOAPPLYNOW);
}
