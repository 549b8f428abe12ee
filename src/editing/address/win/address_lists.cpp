#include "editing/address/win/address_lists.h"

#include <algorithm>

#include "core/document.h"
#include "shell/dialogs/virtual_list.h"

namespace {

constexpr std::string_view kCityColumns[] = {"City", "Region/Province/State", "Country", "Objects"};
constexpr int kCellMargin = 18;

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
    if (IsNotification(list_, LVN_COLUMNCLICK, message, lparam)) {
        order_.Click(reinterpret_cast<const NMLISTVIEW*>(lparam)->iSubItem);
        Fill(Selected());
        return 0;
    }
    const auto cell = [this](int row, int column) { return At(row) ? Cell(*At(row), column) : ""; };
    const auto find = [this](int start, bool wrap, const name_test_t& matches) {
        return FindCityRow(cities_, start, wrap, matches);
    };
    return AnswerVirtualList(list_, message, lparam, cell, find);
}

std::string CCityList::Cell(const city_t& city, int column) const {
    const std::string text = CityCell(city, static_cast<city_column_t>(column));
    return text.empty() ? std::string(empty_text_) : text;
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
