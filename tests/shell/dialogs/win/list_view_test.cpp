#include "shell/dialogs/list_view.h"

#include <gtest/gtest.h>

#include "platform/win/handle.h"

namespace {

HWND CreateList() {
    InitCommonControls();
    return CreateWindowA(WC_LISTVIEWA, "", WS_POPUP | LVS_REPORT, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
}

class ListView : public testing::Test {
protected:
    ListView() {
        list.Setup({{"Name"}, {"Number", true}}, LVS_EX_CHECKBOXES);
        for (int value = 0; const char* number : {"10", "4000000000", "9", "100", "9"})
            list.AddItem(value++, {"row", number});
    }

    std::vector<int> Values() const {
        std::vector<int> values;
        for (int row = 0; row < list.Count(); ++row)
            values.push_back(list.ItemParam(row));
        return values;
    }

    const unique_handle_t<HWND, DestroyWindow> window{CreateList()};
    const list_view_t list{window};
};

TEST_F(ListView, SortsByTextOrByNumberInEitherDirection) {
    list_sort_t order;
    order.Click(1);
    list.Sort(order, true);
    EXPECT_EQ(Values(), (std::vector{2, 4, 0, 3, 1}));
    list.Sort(order, false);
    EXPECT_EQ(Values(), (std::vector{0, 3, 1, 2, 4}));
    order.Click(1);
    list.Sort(order, true);
    EXPECT_EQ(Values(), (std::vector{1, 3, 0, 2, 4}));
}

TEST_F(ListView, SelectionAndCheckMarksStayWithTheirRows) {
    list.SelectItem(list.FindItem(3));
    list.SetItemChecked(1, true);
    list.Sort({1}, true);
    EXPECT_EQ(list.Selected(), 3);
    EXPECT_TRUE(list.IsItemChecked(list.FindItem(1)));
    EXPECT_FALSE(list.IsItemChecked(list.FindItem(0)));
    list.SelectItem(kNoItem);
    EXPECT_FALSE(list.Selected());
}

}  // namespace
