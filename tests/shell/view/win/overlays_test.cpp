#include "shell/view/win/overlays.h"

#include <gtest/gtest.h>

#include "core/types/type_set.h"
#include "core/types/win/canvas.h"
#include "shell/app.h"
#include "shell/shared_gdi.h"
#include "shell/view/grid.h"
#include "shell/view/scale_bar.h"
#include "shell/view/view_flags.h"
#include "shell/view/view_transform.h"
#include "shell/view/zoom.h"
#include "support/test_maps.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0, kGridLabel = 0x808080;
constexpr POINT kCorner = {20, 260};

class Overlays : public testing::Test {
protected:
    Overlays() {
        CreateSharedGdiObjects();
        InitTypeSets();
        // Only there do labels get their halo.
        g_IsWinNT = true;
        g_ViewSize = {400, 300};
        g_Map = MapOfSections("[POLYLINE]\nType=6\nData0=(55.70,37.55),(55.80,37.70)\n[END]\n");
        ZoomToWholeMap();
        canvas_.Fill(g_WhiteBrush);
    }
    ~Overlays() override {
        g_Map.Clear();
        g_IsWinNT = false;
        DeleteSharedGdiObjects();
    }

    uint32_t Pixel(int x, int y) const {
        GdiFlush();
        return *canvas_.PixelAt(x, y) & 0xFFFFFF;
    }

    int Count(uint32_t color, const RECT& rect) const {
        int count = 0;
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x)
                count += Pixel(x, y) == color;
        }
        return count;
    }

    const canvas_t canvas_{400, 300};
};

}  // namespace

TEST_F(Overlays, TheScaleBarsLabelLeavesItsLineWholeAndStaysInItsBounds) {
    for (const float scale : {2.0f, 30.0f, 7000.0f}) {
        g_ViewScale = scale;
        UpdateViewTransform();
        canvas_.Fill(g_WhiteBrush);
        DrawScaleBar(canvas_, kCorner.x, kCorner.y);
        const int right = kCorner.x + static_cast<int>(4 * ScaleBarLengthPx());
        for (int x = kCorner.x; x <= right; ++x)
            ASSERT_EQ(Pixel(x, kCorner.y), kBlack) << FormatScaleBarText(scale) << " at " << x;
        const RECT bounds = ScaleBarBounds(canvas_, kCorner.x, kCorner.y);
        for (int y = 0; y < canvas_.Height(); ++y) {
            for (int x = 0; x < canvas_.Width(); ++x)
                ASSERT_TRUE(Pixel(x, y) == kWhite || PtInRect(&bounds, {x, y})) << x << ", " << y;
        }
    }
}

TEST_F(Overlays, GridLabelsGiveWayToWhatIsKeptClear) {
    const RECT client = {0, 0, 400, 300};
    DrawGrid(canvas_, client, {});
    const int labels = Count(kGridLabel, client);
    ASSERT_GT(labels, 0);

    // The top edge holds the labels of the meridians.
    const RECT top = {0, 0, 400, 10};
    canvas_.Fill(g_WhiteBrush);
    DrawGrid(canvas_, client, top);
    EXPECT_EQ(Count(kGridLabel, top), 0);
    EXPECT_GT(Count(kGridLabel, client), 0);
    EXPECT_LT(Count(kGridLabel, client), labels);

    canvas_.Fill(g_WhiteBrush);
    DrawGrid(canvas_, client, client);
    EXPECT_EQ(Count(kGridLabel, client), 0);
}

TEST_F(Overlays, TheCornerKeepsOneGridLabel) {
    // The topmost parallel and the leftmost meridian pass close to the corner.
    const auto nearest = [](const std::vector<grid_line_t>& lines) {
        return std::ranges::min(lines, {}, &grid_line_t::pixel).pixel;
    };
    g_ViewOffset.x += (nearest(VisibleMeridians()) - 10) / g_PixelsPerDegree.x;
    g_ViewOffset.y += (4 - nearest(VisibleParallels())) / g_PixelsPerDegree.y;
    UpdateViewTransform();
    const int meridian = nearest(VisibleMeridians());
    ASSERT_EQ(meridian, 10);
    ASSERT_EQ(nearest(VisibleParallels()), 4);

    const RECT client = {0, 0, 400, 300};
    DrawGrid(canvas_, client, {});
    // Left of the meridian only the parallel's label could be.
    EXPECT_EQ(Count(kGridLabel, {0, 0, meridian, 20}), 0);
    EXPECT_GT(Count(kGridLabel, {meridian, 0, 400, 20}), 0);
}
