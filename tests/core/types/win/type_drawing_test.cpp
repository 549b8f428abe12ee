#include "core/types/win/type_drawing.h"

#include <gtest/gtest.h>

#include <set>

#include "core/host.h"
#include "core/types/win/label_drawing.h"
#include "core/types/win/label_fonts.h"
#include "shell/shared_gdi.h"
#include "shell/view/view_transform.h"

namespace {

constexpr int kSide = 32;

class TypeDrawing : public testing::Test {
protected:
    static void SetUpTestSuite() {
        CreateSharedGdiObjects();
        InitTypeSets();
        CreateTypeStyles();
    }
    static void TearDownTestSuite() {
        DeleteTypeStyles();
        DeleteSharedGdiObjects();
    }

    template <typename Draw>
    static std::vector<COLORREF> Paint(HBRUSH background, Draw draw) {
        canvas_t canvas(kSide, kSide);
        canvas.Fill(background);
        draw(canvas);
        std::vector<COLORREF> pixels(kSide * kSide);
        GetBitmapBits(canvas.Finish(), pixels.size() * sizeof(COLORREF), pixels.data());
        for (COLORREF& pixel : pixels)
            pixel = HexColor(pixel);
        return pixels;
    }
};

TEST_F(TypeDrawing, EverySymbolHasThePixelsOfItsCursor) {
    std::set<int> ids;
    for (const type_set_t* set : g_TypeSets) {
        for (const rgn_type_t& type : set->types) {
            if (type.kind != kPoint || !ids.insert(type.icon).second)
                continue;
            const HCURSOR cursor = LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(type.icon));
            ASSERT_TRUE(cursor) << type.name;
            const symbol_t& symbol = *type.drawing->symbol;
            const POINT spot = symbol.HotSpot();
            EXPECT_TRUE(Paint(g_PinkBrush, [&](HDC dc) { symbol.Draw(dc, spot.x + 3, spot.y + 5); }) ==
                        Paint(g_PinkBrush, [&](HDC dc) { DrawIcon(dc, 3, 5, cursor); }))
                << type.name;
        }
    }
}

TEST_F(TypeDrawing, ATintReplacesTheWhiteOfAPatternAndOutlinesTakeItsFirstPixel) {
    const type_drawing_t& scrub = *g_GarminTypeSet.FindType(0x4F, kPolygon).drawing;
    const std::vector<COLORREF> pixels = Paint(scrub.brush, [](HDC) {});
    const std::set<COLORREF> colors(pixels.begin(), pixels.end());
    EXPECT_TRUE(colors.contains(HexColor(0xD3F5A5)));
    EXPECT_FALSE(colors.contains(HexColor(0xFFFFFF)));
    EXPECT_GT(colors.size(), 1u);

    LOGPEN outline = {};
    GetObjectA(scrub.outline_pen, sizeof outline, &outline);
    EXPECT_EQ(outline.lopnColor, pixels[0]);
    EXPECT_EQ(g_GarminTypeSet.FindType(0x4B, kPolygon).drawing->outline_pen, g_GreyPen);
}

TEST_F(TypeDrawing, ImageListsShowEachTypeAtItsIndex) {
    const struct {
        uint16_t code;
        rgn_kind_t kind;
        color_t middle;
    } cases[] = {{0x01, kPolyline, HexColor(0xC46442)},
                 {0x47, kPolyline, HexColor(0xE800E8)},
                 {0x7E, kPolygon, HexColor(0x96E0D0)}};
    for (const auto& [code, kind, middle] : cases) {
        const int index = g_NavitelTypeSet.FindType(code, kind).image_index;
        const HIMAGELIST list = TypeImageList(g_NavitelTypeSet, kind);
        EXPECT_EQ(
            Paint(g_BlackBrush, [&](HDC dc) { ImageList_Draw(list, index, dc, 0, 0, ILD_NORMAL); })[8 * kSide + 8],
            middle);
    }
    EXPECT_EQ(ImageList_GetImageCount(TypeImageList(g_HoluxTypeSet, kPoint)), 40);
}

TEST_F(TypeDrawing, LabelsMeasureAsWindowsMeasuresThem) {
    const std::string text = "Улица Willow, 17";
    for (const label_font_t font : {label_font_t::kInterface, label_font_t::kMedium, label_font_t::kLarge}) {
        const window_dc_t screen(nullptr);
        const selected_object_t selected(screen, LabelFont(font));
        SIZE expected = {};
        GetTextExtentPoint32A(screen, text.data(), text.size(), &expected);
        const text_size_t size = MeasureLabelText(font, text);
        EXPECT_EQ(static_cast<LONG>(size.width), expected.cx);
        EXPECT_EQ(static_cast<LONG>(size.height), expected.cy);
    }
}

TEST_F(TypeDrawing, LabelsStandWhereTheirStyleSays) {
    g_Map.bbox = {0, 0, kSide, kSide};
    g_ViewOffset = {};
    g_PixelsPerDegree = {1, 1};
    g_ViewSize = {kSide, kSide};
    rgn_t& object = g_Map.NewRgn(kPoint);
    object.label_anchor = {16, 15};  // The pixel (16, 16).
    object.SetFlag(kRgnLabelPlaced);

    // In pixels.
    const auto inked_area = [&](uint16_t code, rgn_kind_t kind, const char* label) {
        object.SetType(g_GarminTypeSet, code, kind);
        object.label = label;
        const std::vector<COLORREF> pixels = Paint(g_WhiteBrush, [&](HDC dc) { DrawRgnLabel(dc, object); });
        rect_t area;
        for (int i = 0; i < kSide * kSide; ++i) {
            if (pixels[i] != HexColor(0xFFFFFF))
                area.ExtendByPoint({static_cast<float>(i % kSide), static_cast<float>(i / kSide)});
        }
        return area;
    };
    const rect_t beside = inked_area(0x2F06, kPoint, "H");
    EXPECT_TRUE(!beside.IsEmpty() && beside.x0 >= 17 && beside.y0 >= 18);

    const rect_t centred = inked_area(0x50, kPolygon, "HH");
    EXPECT_NEAR(centred.Center().x, 18, 2);
    EXPECT_NEAR(centred.y1, 17, 1);

    const rect_t shield = inked_area(0x01, kPolyline, "~[0x2a]M1");
    EXPECT_NEAR(shield.Center().x, 16, 1);
    EXPECT_NEAR(shield.Center().y, 16, 1);

    object.label_angle = 90;
    const rect_t upwards = inked_area(0x01, kPolyline, "HHH");
    EXPECT_GT(upwards.Height(), upwards.Width());
    EXPECT_LT(upwards.x1, 17);

    object.SetFlag(kRgnLabelPlaced, false);
    EXPECT_TRUE(inked_area(0x01, kPolyline, "HHH").IsEmpty());
    g_Map.Clear();
}

}  // namespace
