#include "core/byte_reader.h"

#include <gtest/gtest.h>

using namespace std::string_view_literals;

TEST(ByteReader, ReadsFieldsInBothOrders) {
    byte_reader_t in(
        "\x01\x02\xFE\xFF\xFF"
        "ab\0"
        "c\0d"
        "\x3F\xC0\0\0"sv);
    EXPECT_EQ(in.U16(), 0x0201);
    EXPECT_EQ(in.I24(), -2);
    EXPECT_EQ(in.CString(), "ab");
    EXPECT_EQ(in.FixedString(3), "c");
    in.SetOrder(std::endian::big);
    EXPECT_EQ(in.F32(), 1.5f);
    EXPECT_TRUE(in.AtEnd() && !in.Failed());
}

TEST(ByteReader, FailsForGoodBeyondItsBytes) {
    void (*const overruns[])(byte_reader_t&) = {
        [](byte_reader_t& in) { EXPECT_EQ(in.U32(), 0u); },
        [](byte_reader_t& in) { EXPECT_EQ(in.CString(), ""); },
        [](byte_reader_t& in) { in.Skip(UINT64_MAX); },
        [](byte_reader_t& in) { in.Seek(uint64_t{1} << 32); },
        [](byte_reader_t& in) { EXPECT_TRUE(in.Take(4).Failed()); },
    };
    for (const auto overrun : overruns) {
        byte_reader_t in("abc");
        overrun(in);
        in.Seek(0);
        EXPECT_EQ(in.U8(), 0);
        EXPECT_TRUE(in.Failed());
    }
}
