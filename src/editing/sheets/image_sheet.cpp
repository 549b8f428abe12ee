#include "editing/sheets/image_sheet.h"

#include "core/units.h"
#include "raster/image/image_buffer.h"
#include "resources/raster_ids.h"
#include "resources/string_ids.h"
#include "shell/dialogs/property_sheet.h"
#include "shell/view/view_transform.h"
#include "shell/view/zoom.h"

namespace {

class CImagePage final : public CPropertyPage {
public:
    explicit CImagePage(image_t& image) : CPropertyPage(IDD_IMAGE_PAGE), image_(image) {}

private:
    void OnInit() override {
        const CImageBuffer& picture = *image_.source.picture;
        const auto metres = static_cast<float>(image_.bounds.Height() * kMetresPerDegree / picture.Height());
        Item(IDC_IMAGE_FILE).SetText(image_.path);
        Item(IDC_IMAGE_WIDTH).SetInt(picture.Width());
        Item(IDC_IMAGE_HEIGHT).SetInt(picture.Height());
        Item(IDC_IMAGE_RESOLUTION).SetText(FormatDistance(metres).WithUnit() + "/pixel");
        OnClick(IDC_IMAGE_SHOW, [this] { SelectAndShowAttachment({.image = &image_}); });
    }

    image_t& image_;
};

class CHeightMapPage final : public CPropertyPage {
public:
    explicit CHeightMapPage(height_map_t& heights) : CPropertyPage(IDD_HEIGHT_MAP_PAGE), heights_(heights) {}

private:
    void OnInit() override {
        const height_grid_t& grid = *heights_.grid;
        Item(IDC_IMAGE_FILE).SetText(heights_.path);
        Item(IDC_IMAGE_WIDTH).SetInt(grid.width);
        Item(IDC_IMAGE_HEIGHT).SetInt(grid.height);
        Item(IDC_HEIGHT_RANGE).SetTextF("%0.2f-%0.2f", grid.range.min, grid.range.max);
        OnClick(IDC_IMAGE_SHOW, [this] { SelectAndShowAttachment({.height_map = &heights_}); });
    }

    height_map_t& heights_;
};

}  // namespace

// As the object's sheet, these do not open while a load may place another map.
void ShowImagePropertiesSheet(selection_item_t item) {
    const std::lock_guard lock(g_MapLock);
    if (g_Busy || !item.image || !item.image->source.picture)
        return;
    CImagePage page(*item.image);
    RunPropertySheet(GetResString(IDS_IMAGE_PROPERTIES), {&page});
}

void ShowHeightMapPropertiesSheet(selection_item_t item) {
    const std::lock_guard lock(g_MapLock);
    if (g_Busy || !item.height_map || !item.height_map->grid)
        return;
    CHeightMapPage page(*item.height_map);
    RunPropertySheet(GetResString(IDS_OBJECT_PROPERTIES), {&page});
}

void SelectAndShowAttachment(const selection_item_t& item) {
    const std::lock_guard lock(g_MapLock);
    const rect_t bounds = item.image ? item.image->bounds : item.height_map->bounds;
    g_Selection = {item};
    UpdateCommandUI();
    SetViewScale(ScaleToFitRect(bounds), false);
    CenterViewOn(bounds.Center());
    RedrawMap();
}
