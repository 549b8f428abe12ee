#include "shell/view/win/overlays.h"

#include <gtest/gtest.h>

#include "core/types/type_set.h"
#include "core/types/win/canvas.h"
#include "shell/app.h"
#include "shell/shared_gdi.h"
#include "shell/view/scale_bar.h"
#include "shell/view/view_flags.h"
#include "shell/view/view_transform.h"
#include "shell/view/zoom.h"
#include "support/test_maps.h"

namespace {

constexpr uint32_t kBlack = 0;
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

    const canvas_t canvas_{400, 300};
};

}  // namespace

TEST_F(Overlays, TheScaleBarsLabelLeavesItsLineWhole) {
    for (const float scale : {2.0f, 30.0f, 7000.0f}) {
        g_ViewScale = scale;
        UpdateViewTransform();
        canvas_.Fill(g_WhiteBrush);
        DrawScaleBar(canvas_, kCorner.x, kCorner.y);
        const int right = kCorner.x + static_cast<int>(4 * ScaleBarLengthPx());
        for (int x = kCorner.x; x <= right; ++x)
            ASSERT_EQ(Pixel(x, kCorner.y), kBlack) << FormatScaleBarText(scale) << " at " << x;
    }
}
