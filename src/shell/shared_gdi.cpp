#include "shell/shared_gdi.h"

#include <vector>

#include "core/options.h"
#include "platform/win/handle.h"
#include "shell/app.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kSilver = RGB(192, 192, 192);
constexpr COLORREF kRed = RGB(255, 0, 0);

std::vector<unique_handle_t<HGDIOBJ, DeleteObject>> g_OwnedObjects;

template <typename Handle>
Handle Own(Handle object) {
    g_OwnedObjects.emplace_back(object);
    return object;
}

void CreateFonts() {
    const LOGFONTA small_font = DescribeFont("Arial", 12);
    g_SmallFont = Own(CreateFontIndirectA(&small_font));

    LOGFONTA fixed_font = DescribeFont("Courier New", 14);
    fixed_font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    g_FixedFont = Own(CreateFontIndirectA(&fixed_font));
}

void CreatePens() {
    g_NullPen = static_cast<HPEN>(GetStockObject(NULL_PEN));
    g_BlackPen = Own(CreatePen(PS_SOLID, 1, kBlack));
    g_GreyPen = Own(CreatePen(PS_SOLID, 1, kGrey));
    g_RedPen = Own(CreatePen(PS_SOLID, 1, kRed));
    g_WideWhitePen = Own(CreatePen(PS_SOLID, 3, kWhite));
    g_GridPen = Own(CreatePen(PS_SOLID, 1, kSilver));
    g_CyanPen = Own(CreatePen(PS_SOLID, 1, RGB(0, 255, 255)));
    const LOGBRUSH white = {BS_SOLID, kWhite};
    g_GuideLinePen =
        Own(g_IsWinNT ? ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &white, 0, nullptr) : CreatePen(PS_DOT, 1, kWhite));
}

void CreateBrushes() {
    g_NullBrush = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    g_BlackBrush = Own(CreateSolidBrush(kBlack));
    g_WhiteBrush = Own(CreateSolidBrush(kWhite));
    g_GreyBrush = Own(CreateSolidBrush(kGrey));
    g_DarkGreyBrush = Own(CreateSolidBrush(RGB(96, 96, 96)));
    g_SilverBrush = Own(CreateSolidBrush(kSilver));
    g_RedBrush = Own(CreateSolidBrush(kRed));
    g_LimeBrush = Own(CreateSolidBrush(RGB(0, 255, 0)));
    g_YellowBrush = Own(CreateSolidBrush(RGB(255, 255, 0)));
    g_BlueBrush = Own(CreateSolidBrush(RGB(0, 0, 255)));
    g_MagentaBrush = Own(CreateSolidBrush(RGB(255, 0, 255)));
    g_PinkBrush = Own(CreateSolidBrush(RGB(250, 109, 182)));
    g_CrossHatchBrush = Own(CreateHatchBrush(HS_DIAGCROSS, kBlack));
    g_WhiteCrossHatchBrush = Own(CreateHatchBrush(HS_DIAGCROSS, kWhite));
    g_ProgressBrush = GetSysColorBrush(COLOR_ACTIVECAPTION);
}

}  // namespace

LOGFONTA DescribeFont(const char* face, int height) {
    LOGFONTA font = {.lfHeight = height, .lfCharSet = DEFAULT_CHARSET};
    lstrcpynA(font.lfFaceName, face, LF_FACESIZE);
    if (g_OptionHighQualityFonts && g_IsWinNT) {
        font.lfOutPrecision = OUT_OUTLINE_PRECIS;
        font.lfQuality = g_IsWin2000 ? CLEARTYPE_QUALITY : g_IsWinXP ? CLEARTYPE_NATURAL_QUALITY : ANTIALIASED_QUALITY;
    }
    return font;
}

void CreateSharedGdiObjects() {
    CreateFonts();
    CreatePens();
    CreateBrushes();
}

void DeleteSharedGdiObjects() {
    g_OwnedObjects.clear();
}
