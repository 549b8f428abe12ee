#include "editing/address/address_actions.h"

#include "core/document.h"
#include "core/format.h"
#include "editing/undo.h"

namespace {

template <typename Item>
class CAddItemAction : public CEditAction {
public:
    CAddItemAction(std::list<Item>& list, Item item) : list_(list), item_(std::move(item)) {}

    std::string GetName() const override { return Format("add [%s]", item_.name.CStr()); }
    bool Execute() override {
        created_ = &list_.emplace_back(item_);
        return true;
    }
    void Undo() override { created_->deleted = true; }
    void Redo() override { created_->deleted = false; }

private:
    std::list<Item>& list_;
    Item item_;
    Item* created_ = nullptr;
};

using CAddCountryAction = CAddItemAction<country_t>;
using CAddRegionAction = CAddItemAction<region_t>;
using CAddCityAction = CAddItemAction<city_t>;
using CAddZipAction = CAddItemAction<zip_t>;
using CAddHighwayAction = CAddItemAction<highway_t>;

class CRenamePAIAction : public CExchangeAction {
public:
    // `target` is the item's abbreviation, or null to change the name alone.
    CRenamePAIAction(address_item_t& item, fstring name, fstring* target = nullptr, fstring abbreviation = {})
        : item_(item),
          old_name_(item.name),
          name_(std::move(name)),
          target_(target),
          abbreviation_(std::move(abbreviation)) {}

    std::string GetName() const override { return Format("rename [%s]", old_name_.CStr()); }
    bool Execute() override {
        std::swap(item_.name, name_);
        if (target_)
            std::swap(*target_, abbreviation_);
        return true;
    }

private:
    address_item_t& item_;
    fstring old_name_;
    fstring name_;
    fstring* target_;
    fstring abbreviation_;
};

class CDeletePAIAction : public CEditAction {
public:
    explicit CDeletePAIAction(address_item_t& item) : item_(item) {}

    std::string GetName() const override { return Format("delete [%s]", item_.name.CStr()); }
    bool Execute() override {
        item_.deleted = true;
        return true;
    }
    void Undo() override { item_.deleted = false; }

private:
    address_item_t& item_;
};

// An item is filled member by member, never as an aggregate of its base and the rest: when copying a later member runs
// out of memory, GCC 12 destroys the base's name twice.
template <typename Item>
Item NewItem(const fstring& name) {
    Item item;
    item.name = name;
    return item;
}

template <typename Item>
Item NewItemOf(const fstring& name, region_t& region) {
    Item item = NewItem<Item>(name);
    item.region = &region;
    return item;
}

}  // namespace

bool AddCountry(const fstring& name, const fstring& abbreviation) {
    country_t country = NewItem<country_t>(name);
    country.abbreviation = abbreviation;
    return PerformAction<CAddCountryAction>(g_Map.countries, std::move(country));
}

bool AddRegion(const fstring& name, country_t& country) {
    region_t region = NewItem<region_t>(name);
    region.country = &country;
    return PerformAction<CAddRegionAction>(g_Map.regions, std::move(region));
}

bool AddCity(const fstring& name, region_t& region) {
    return PerformAction<CAddCityAction>(g_Map.cities, NewItemOf<city_t>(name, region));
}

bool AddZip(const fstring& name) {
    return PerformAction<CAddZipAction>(g_Map.zips, NewItem<zip_t>(name));
}

bool AddHighway(const fstring& name, region_t& region) {
    return PerformAction<CAddHighwayAction>(g_Map.highways, NewItemOf<highway_t>(name, region));
}

bool RenameAddressItem(address_item_t& item, const fstring& name) {
    return PerformAction<CRenamePAIAction>(item, name);
}

bool RenameAddressItemAbbr(country_t& country, const fstring& name, const fstring& abbreviation) {
    return PerformAction<CRenamePAIAction>(country, name, &country.abbreviation, abbreviation);
}

bool RenameAddressItemAbbr(region_t& region, const fstring& name, const fstring& abbreviation) {
    return PerformAction<CRenamePAIAction>(region, name, &region.abbreviation, abbreviation);
}

bool DeleteAddressItem(address_item_t& item) {
    return PerformAction<CDeletePAIAction>(item);
}
