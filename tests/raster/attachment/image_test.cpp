#include "raster/attachment/image.h"

#include <gtest/gtest.h>

#include "core/document.h"
#include "editing/attachment_actions.h"
#include "editing/undo.h"
#include "raster/attachment/pyramid_level.h"
#include "raster/image/image_buffer.h"
#include "support/allocation_budget.h"

namespace {

image_t GreyScan(rect_t bounds, grey_pixel_t pixel, int side = 40) {
    const auto picture = std::make_shared<CImageBuffer>(side, side, pixel_format_t::kGrey);
    for (int y = 0; y < side; ++y)
        std::ranges::fill(picture->Row<grey_pixel_t>(y), pixel);
    image_t image;
    image.bounds = bounds;
    image.FillPyramid(picture);
    return image;
}

void Attach(map_t& map, const image_t& scan) {
    std::list<image_t> added{scan};
    MergeImageLists(map.images, added);
}

class CNoChange : public CWholeMapAction {
public:
    std::string GetName() const override { return "nothing"; }
    bool Execute() override { return true; }
};

TEST(Composites, BlendTheOverlapAtTheFinerResolution) {
    const struct {
        grey_pixel_t existing, added;
        uint8_t blend;
    } cases[] = {
        {{0, 255}, {255, 255}, 127}, {{255, 255}, {0, 255}, 128}, {{9, 0}, {70, 255}, 70}, {{9, 255}, {70, 0}, 9}};
    for (const auto& [existing, added, blend] : cases) {
        map_t map;
        Attach(map, GreyScan({0, 0, 2, 2}, existing));
        Attach(map, GreyScan({1, 0, 3, 2}, added, 80));
        Attach(map, GreyScan({3, 2, 4, 3}, added));  // Only touches.
        ASSERT_EQ(map.images.size(), 4u);
        const image_t& composite = *std::next(map.images.begin(), 2);
        EXPECT_EQ(composite.bounds, (rect_t{1, 0, 2, 2}));
        EXPECT_EQ(composite.pyramid[0]->Extent(), (pixel_rect_t{0, 0, 40, 80}));
        EXPECT_EQ(composite.pyramid[0]->ColorAt(39, 79), (color_pixel_t{blend, blend, blend, kOpaque}));
    }
}

TEST(Composites, ShowOnlyWhileAllTheirScansDoAlsoInACopyOfTheMap) {
    map_t original;
    for (int i = 0; i < 3; ++i)
        Attach(original, GreyScan({0, 0, 1, 1}, {0, kOpaque}));
    g_Map.CopyFrom(original);
    const auto shown = [] { return ShownImages(g_Map.images).size(); };
    EXPECT_EQ(shown(), 7u);

    DetachAttachment(g_Map.images.front());
    EXPECT_EQ(shown(), 3u);
    PerformAction<CNoChange>();
    DetachAttachment(*std::next(g_Map.images.begin()));
    EXPECT_EQ(shown(), 1u);
    EXPECT_EQ(ShownImages(original.images).size(), 7u);
    UndoLastAction();
    EXPECT_EQ(shown(), 3u);
    UndoLastAction();
    UndoLastAction();
    EXPECT_EQ(shown(), 7u);
}

TEST(Composites, GoOverAnotherCompositeOnlyOneDeep) {
    map_t map;
    const auto composites_of_composites = [&] {
        return std::ranges::count_if(map.images, [&](const image_t& image) {
            return image.no_fill && std::ranges::any_of(map.images, [&](const image_t& source) {
                       return source.no_fill && source.id == image.link.second;
                   });
        });
    };
    // Each copy blends with every scan and every composite of two scans: 10 + 45 + 120, where composites over
    // composites without end would make 1023.
    for (int copies = 1; copies <= 10; ++copies) {
        Attach(map, GreyScan({0, 0, 1, 1}, {0, kOpaque}, 4));
        if (copies == 3) {
            EXPECT_EQ(composites_of_composites(), 1);
        }
    }
    EXPECT_EQ(map.images.size(), 175u);
    EXPECT_EQ(composites_of_composites(), 120);
}

// Two scans come at once over one already there: whatever fails, the map has all three and their composites, or only
// the one it had.
TEST(Composites, AreMadeForAllTheScansAddedOrForNone) {
    const std::list<image_t> before{GreyScan({0, 0, 2, 2}, {0, 255})};
    std::list<image_t> images;
    const int failures = RunOutOfMemoryEverywhere(
        [&] {
            std::list<image_t> added;
            {
                const allocation_pause_t pause;
                images = before;
                added = {GreyScan({1, 0, 3, 2}, {255, 255}), GreyScan({1, 1, 3, 3}, {9, 255})};
            }
            MergeImageLists(images, added);
        },
        [&] {
            ASSERT_EQ(images.size(), 1u);
            EXPECT_FALSE(images.front().no_fill);
            EXPECT_EQ(images.front().bounds, before.front().bounds);
        });
    EXPECT_GT(failures, 2);
    EXPECT_EQ(images.size(), 7u) << "each added scan with a composite over each image shown before it";
}

TEST(Pyramid, DrawsFromTheSmallestLevelThatIsNotEnlarged) {
    const image_t image = GreyScan({0, 0, 1, 1}, {}, 100);
    const struct {
        int width, height, level_width;
    } cases[] = {{51, 51, 100}, {50, 90, 50}, {12, 12, 12}, {2999, 2999, 100}, {3000, 50, 0}, {10, 200, 0}};
    for (const auto& [width, height, level_width] : cases) {
        const CImageBuffer* level = ChoosePyramidLevel(image, width, height);
        EXPECT_EQ(level ? level->Width() : 0, level_width) << width;
    }
}

}  // namespace
