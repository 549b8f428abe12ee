#include "editing/address/win/address_dialogs.h"

#include "core/document.h"
#include "core/types/type_set.h"
#include "editing/address/win/address_lists.h"
#include "resources/address_items_ids.h"
#include "shell/dialogs/dialog.h"

namespace {

class CNameAndCodeDialog : public CDialog {
public:
    CNameAndCodeDialog(fstring& name, fstring& abbreviation, const char* title)
        : CDialog(IDD_NAME_AND_CODE), name_(name), abbreviation_(abbreviation), title_(title) {}

private:
    void OnInit() override {
        SetCaption(title_);
        Item(IDC_ADDRESS_NAME).SetText(name_);
        Item(IDC_ADDRESS_CODE).SetText(abbreviation_);
        OnChange({IDC_ADDRESS_NAME, IDC_ADDRESS_CODE}, [this] { Item(IDOK).Enable(true); });
        const std::lock_guard lock(g_MapLock);
        Item(IDC_ADDRESS_CODE).Enable(g_Map.type_set != &g_HoluxTypeSet);
    }

    bool OnOk() override {
        name_ = Item(IDC_ADDRESS_NAME).Text();
        abbreviation_ = Item(IDC_ADDRESS_CODE).Text();
        return true;
    }

    fstring& name_;
    fstring& abbreviation_;
    const char* title_;
};

class CNewItemDialog : public CDialog {
public:
    CNewItemDialog(const char* label, const address_table_t& owners, list_sort_t& order)
        : CDialog(IDD_NEW_ADDRESS_ITEM), label_(label), owners_(owners), order_(order) {}

    std::optional<new_address_item_t> Ask(HWND parent) {
        return RunModal(parent) ? std::optional(item_) : std::nullopt;
    }

private:
    void OnInit() override {
        Item(IDC_ADDRESS_OWNERS_LABEL).SetText(label_);
        FillAddressList(List(IDC_ADDRESS_LIST), owners_, order_, nullptr, kNoAddressText);
        List(IDC_ADDRESS_LIST).SelectItem(0);
        SortOnColumnClick(IDC_ADDRESS_LIST, order_);
        OnChange({IDC_ADDRESS_NEW_NAME}, [this] { Item(IDOK).Enable(true); });
    }

    bool OnOk() override {
        item_ = {Item(IDC_ADDRESS_NEW_NAME).Text(),
                 List(IDC_ADDRESS_LIST).Selected<address_item_t*>().value_or(nullptr)};
        return item_.owner != nullptr;
    }

    const char* label_;
    const address_table_t& owners_;
    list_sort_t& order_;
    new_address_item_t item_;
};

}  // namespace

bool EditNameAndCode(HWND parent, fstring& name, fstring& abbreviation, const char* title) {
    return CNameAndCodeDialog(name, abbreviation, title).RunModal(parent);
}

std::optional<new_address_item_t> AskNewAddressItem(HWND parent, const char* label, const address_table_t& owners,
                                                    list_sort_t& order) {
    return CNewItemDialog(label, owners, order).Ask(parent);
}
