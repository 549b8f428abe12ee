// The picture files are written by our own tool: these tests have Windows read them.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/win/handle.h"
#include "resources/picture_ids.h"
#include "resources/symbol_ids.h"

namespace {

constexpr int kCursorSize = 32;
constexpr int kCellSize = 16;
constexpr COLORREF kGround = RGB(1, 2, 3);

HINSTANCE Program() {
    return GetModuleHandleA(nullptr);
}

BOOL CALLBACK CollectId(HMODULE, const char*, char* name, LONG_PTR ids) {
    reinterpret_cast<std::vector<int>*>(ids)->push_back(LOWORD(name));
    return TRUE;
}

std::vector<int> ResourceIds(const char* type) {
    std::vector<int> ids;
    EnumResourceNamesA(Program(), type, CollectId, reinterpret_cast<LONG_PTR>(&ids));
    return ids;
}

// The pixels of a cursor drawn over kGround, row by row.
std::vector<COLORREF> Drawn(HCURSOR cursor) {
    const std::vector<DWORD> ground(kCursorSize * kCursorSize, 0x010203);
    const bitmap_t bitmap(CreateBitmap(kCursorSize, kCursorSize, 1, 32, ground.data()));
    const memory_dc_t dc(CreateCompatibleDC(nullptr));
    SelectObject(dc, bitmap);
    DrawIcon(dc, 0, 0, cursor);
    std::vector<COLORREF> pixels;
    for (int i = 0; i < kCursorSize * kCursorSize; ++i)
        pixels.push_back(GetPixel(dc, i % kCursorSize, i / kCursorSize));
    return pixels;
}

TEST(Pictures, EveryCursorLoadsAndLooksLikeNoOther) {
    std::map<std::vector<COLORREF>, int> seen;
    for (const int id : ResourceIds(RT_GROUP_CURSOR)) {
        const HCURSOR cursor = LoadCursorA(Program(), MAKEINTRESOURCEA(id));
        ASSERT_NE(cursor, nullptr) << id;
        EXPECT_EQ(seen.emplace(Drawn(cursor), id).first->second, id);
    }
    EXPECT_GT(seen.size(), 200u);
}

TEST(Pictures, ASymbolKeepsItsColoursTransparencyAndHotSpot) {
    const HCURSOR city = LoadCursorA(Program(), MAKEINTRESOURCEA(kSymbolSmallCity));
    ICONINFO info;
    ASSERT_TRUE(GetIconInfo(city, &info));
    const bitmap_t colours(info.hbmColor), mask(info.hbmMask);
    EXPECT_EQ(info.xHotspot, 7u);
    EXPECT_EQ(info.yHotspot, 7u);

    const std::vector<COLORREF> pixels = Drawn(city);
    const COLORREF white = RGB(255, 255, 255), ink = RGB(0x20, 0x24, 0x2C), yellow = RGB(0xFF, 0xD8, 0x3D);
    const COLORREF from_hot_spot_down[] = {yellow, yellow, yellow, ink, white, kGround};
    int y = 7;
    for (const COLORREF expected : from_hot_spot_down)
        EXPECT_EQ(pixels[y++ * kCursorSize + 7], expected);
    EXPECT_EQ(pixels.back(), kGround);
}

TEST(Pictures, BitmapsHaveTheSizesThatTheirUsersCountOn) {
    const std::map<int, std::pair<LONG, LONG>> special = {{kStripMainToolbar, {30 * kCellSize, kCellSize}},
                                                          {kStripSnapToolbar, {11 * kCellSize, kCellSize}},
                                                          {kPatternSelectionFirst, {8, 8}},
                                                          {kPatternSelectionOther, {8, 8}}};
    const std::vector<int> ids = ResourceIds(RT_BITMAP);
    EXPECT_GT(ids.size(), special.size());
    for (const int id : ids) {
        const bitmap_t handle(
            static_cast<HBITMAP>(LoadImageA(Program(), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
        BITMAP bitmap;
        ASSERT_TRUE(GetObjectA(handle, sizeof bitmap, &bitmap)) << id;
        const std::pair<LONG, LONG> cell(kCellSize, kCellSize);
        EXPECT_EQ(std::pair(bitmap.bmWidth, bitmap.bmHeight), special.contains(id) ? special.at(id) : cell) << id;
        // A monochrome brush paints in the text colours, which only the selection wants.
        EXPECT_EQ(bitmap.bmBitsPixel == 1, id == kPatternSelectionFirst || id == kPatternSelectionOther) << id;
    }
}

TEST(Pictures, IconsLoadAndThoseOfTheFileTypesComeFirst) {
    std::vector<int> ids = ResourceIds(RT_GROUP_ICON);
    for (const int id : ids)
        EXPECT_NE(LoadImageA(Program(), MAKEINTRESOURCEA(id), IMAGE_ICON, kCellSize, kCellSize, LR_SHARED), nullptr)
            << id;
    const std::vector<int> by_shell_index = {kIconApplication,   kIconGpsDataFile,      kIconMapIndexFile,
                                             kIconRasterMapFile, kIconNavigatorMapFile, kIconHeightMapFile};
    ids.resize(by_shell_index.size());
    EXPECT_EQ(ids, by_shell_index);
}

}  // namespace
