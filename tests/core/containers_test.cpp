#include <gtest/gtest.h>

#include "core/counted_array.h"
#include "core/fstring.h"

using namespace std::string_view_literals;

static_assert(sizeof(fstring) == sizeof(void*) && sizeof(counted_array<int>) == sizeof(void*));

TEST(Fstring, TakesPiecesOfItself) {
    fstring text = "Main Street";
    text = text.View().substr(5);
    text.Append(text);
    EXPECT_STREQ(text.CStr(), "StreetStreet");
    EXPECT_EQ(text.Length(), 12u);

    text = text.View().substr(3, 0);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_STREQ(text.CStr(), "");
    EXPECT_TRUE(text == fstring(static_cast<const char*>(nullptr)));
}

TEST(Fstring, SortsByUnsignedBytesUpToANul) {
    const fstring rising[] = {"", "B", "a", "ab", "abc", "z", "\xC0"};
    for (size_t i = 1; i < std::size(rising); ++i)
        EXPECT_TRUE(rising[i - 1] < rising[i] && !(rising[i] < rising[i - 1])) << i;

    const fstring a = "x\0a"sv;
    const fstring b = "x\0b"sv;
    EXPECT_FALSE(a < b || b < a || a == b);
}

TEST(CountedArray, KeepsItsItemsWhenResized) {
    counted_array<int> numbers = {1, 2, 3};
    numbers.resize(2);
    numbers.resize(4);
    EXPECT_EQ(numbers, (counted_array<int>{1, 2, 0, 0}));
    numbers.insert(numbers.begin() + 1, 7);
    numbers.erase(numbers.begin() + 2);
    EXPECT_EQ(numbers, (counted_array<int>{1, 7, 0, 0}));
    numbers.resize(0);
    EXPECT_EQ(numbers.data(), nullptr);
}

TEST(CountedArray, AppendsItsOwnItemAndCopiesDeeply) {
    counted_array<fstring> names = {"first"};
    for (int i = 0; i < 20; ++i)
        names.push_back(names.front());
    const counted_array<fstring> copy = names;
    names.back().Append("!");
    EXPECT_EQ(std::ranges::count(copy, fstring("first")), 21);
}
