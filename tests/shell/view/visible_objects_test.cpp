#include "shell/view/visible_objects.h"

#include <gtest/gtest.h>

TEST(FindObjectsInRect, KeepsTheOrderOfListsOfAnyLength) {
    for (int count = 0; count < 8; ++count) {
        map_t map;
        std::array<object_refs_t, kKindCount> expected;
        for (const rgn_kind_t kind : kAllKinds) {
            for (int i = 0; i < count * kind + 1; ++i) {
                rgn_t& object = map.NewRgn(kind);
                // Two of three touch the rectangle's corner.
                object.bbox = {i % 3 == 1 ? 1.5f : 1, 1, 2, 2};
                if (i % 3 != 1)
                    expected[kind].push_back(&object);
            }
        }
        EXPECT_EQ(FindObjectsInRect(map, {0, 0, 1, 1}), expected) << count;
    }
}
