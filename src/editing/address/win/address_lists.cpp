#include "editing/address/win/address_lists.h"

#include <algorithm>

#include "core/document.h"
#include "platform/code_pages.h"

namespace {

constexpr std::string_view kCityColumns[] = {"City", "Region/Province/State", "Country", "Objects"};
constexpr int kCellMargin = 18;
constexpr UINT kFindByText = LVFI_STRING | LVFI_PARTIAL;

// The bytes of two keys compare as lstrcmp compares the names, and far faster.
std::string CollationKey(const std::string& name) {
    const auto map = [&](char* key, size_t size) {
        return LCMapStringA(GetThreadLocale(), LCMAP_SORTKEY | LOCALE_USE_CP_ACP, name.c_str(), -1, key,
                            static_cast<int>(size));
    };
    std::string key(map(nullptr, 0), '\0');
    map(key.data(), key.size());
    return key;
}

bool BeginsWithNoCase(std::string_view name, std::string_view typed) {
    const int length = static_cast<int>(typed.size());
    return name.size() >= typed.size() && CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, name.data(), length,
                                                         typed.data(), length) == CSTR_EQUAL;
}

}  // namespace

void ShowAddressRow(list_view_t list, int row, const address_row_t& content, std::string_view empty_text) {
    for (int column = 0; const std::string_view cell : content.cells)
        list.SetItemText(row, column++, cell.empty() ? empty_text : cell);
}

void FillAddressList(list_view_t list, const address_table_t& table, const list_sort_t& order,
                     const address_item_t* selected, std::string_view empty_text) {
    if (list.ColumnCount() == 0) {
        list.Setup({});
        for (int column = 0; const std::string_view title : table.columns)
            list.InsertColumn(column++, {title});
    }
    {
        const redraw_lock_t no_painting(list);
        list.Clear();
        for (const address_row_t& row : table.rows)
            ShowAddressRow(list, list.AddItem(row.item, {}), row, empty_text);
        list.Sort(order);
    }
    list.AutosizeColumns();
    list.SelectItem(list.FindItem(selected));
    list.EnsureSelectedVisible();
}

void CCityList::Attach(list_view_t list) {
    list_ = list;
    list_.Setup({});
    for (int column = 0; column <= last_column_; ++column)
        list_.InsertColumn(column, {kCityColumns[column]});
}

void CCityList::Fill(const city_t* selected) {
    const std::lock_guard lock(g_MapLock);
    if (last_column_ == kCityUseCount)
        CountCityUses();
    if (order_.column != kNoItem)
        SortCityList(static_cast<city_column_t>(order_.column), order_.ascending, CollationKey);
    list_.SelectItem(kNoItem);
    cities_ = LiveCities();
    list_.Send(LVM_SETITEMCOUNT, cities_.size());
    SizeColumns();
    if (const auto found = std::ranges::find(cities_, selected); found != cities_.end())
        list_.SelectItem(static_cast<int>(found - cities_.begin()));
    list_.EnsureSelectedVisible();
    InvalidateRect(list_, nullptr, TRUE);
}

std::optional<LRESULT> CCityList::HandleMessage(UINT message, LPARAM lparam) {
    if (message != WM_NOTIFY || reinterpret_cast<const NMHDR*>(lparam)->hwndFrom != list_)
        return std::nullopt;
    switch (reinterpret_cast<const NMHDR*>(lparam)->code) {
        case LVN_GETDISPINFOA: SupplyCell(reinterpret_cast<NMLVDISPINFOA*>(lparam)->item); return 0;
        case LVN_COLUMNCLICK:
            order_.Click(reinterpret_cast<const NMLISTVIEW*>(lparam)->iSubItem);
            Fill(Selected());
            return 0;
        case LVN_ODFINDITEMA: {
            const auto& [header, start, wanted] = *reinterpret_cast<const NMLVFINDITEMA*>(lparam);
            return wanted.flags & kFindByText ? Find(start, wanted.flags, wanted.psz) : kNoItem;
        }
        // Wine asks in UTF-16 whatever the dialog prefers.
        case LVN_ODFINDITEMW: {
            const auto& [header, start, wanted] = *reinterpret_cast<const NMLVFINDITEMW*>(lparam);
            const auto* typed = reinterpret_cast<const char16_t*>(wanted.psz);
            return wanted.flags & kFindByText ? Find(start, wanted.flags, FromUtf16(typed)) : kNoItem;
        }
        default: return std::nullopt;
    }
}

std::string CCityList::Cell(const city_t& city, int column) const {
    const std::string text = CityCell(city, static_cast<city_column_t>(column));
    return text.empty() ? std::string(empty_text_) : text;
}

void CCityList::SupplyCell(LVITEMA& item) const {
    if (const city_t* city = At(item.iItem); city && item.mask & LVIF_TEXT)
        lstrcpynA(item.pszText, Cell(*city, item.iSubItem).c_str(), item.cchTextMax);
}

int CCityList::Find(int start, UINT flags, std::string_view typed) const {
    const auto matches = [typed](std::string_view name) { return BeginsWithNoCase(name, typed); };
    return FindCityRow(cities_, start, flags & LVFI_WRAP, matches).value_or(kNoItem);
}

// Left to itself, the list would measure either the visible cells alone or, very slowly, all of them.
void CCityList::SizeColumns() const {
    const auto width_of = [this](const std::string& text) {
        return list_.SendPointer(LVM_GETSTRINGWIDTHA, 0, text.c_str());
    };
    for (int column = 0; column <= last_column_; ++column) {
        std::string longest;
        for (const city_t* city : cities_) {
            if (std::string cell = Cell(*city, column); cell.size() > longest.size())
                longest = std::move(cell);
        }
        const LRESULT width = std::max(width_of(longest), width_of(std::string(kCityColumns[column])));
        list_.Send(LVM_SETCOLUMNWIDTH, column, width + kCellMargin);
    }
}
