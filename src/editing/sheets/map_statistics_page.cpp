// The page that counts the map's objects, by type and in all.
#include "core/document.h"
#include "core/types/win/type_drawing.h"
#include "editing/properties/map_statistics.h"
#include "editing/sheets/map_pages.h"
#include "resources/map_sheet_ids.h"

namespace {

constexpr int kCountColumn = 3;
constexpr int kSizeColumn = 4;
constexpr int kImageListStep = 64;

list_sort_t g_StatisticsOrder;

class CStatisticsPage : public CPropertyPage {
public:
    CStatisticsPage() : CPropertyPage(IDD_MAP_STATISTICS) {}

private:
    void OnInit() override {
        List(IDC_STATISTICS_LIST).Setup({{"Code"}, {"Kind"}, {"Description"}, {"Count"}, {"Size"}});
        SortOnColumnClick(IDC_STATISTICS_LIST, g_StatisticsOrder, {kCountColumn, kSizeColumn});
        OnChange({IDC_STATISTICS_LEVEL}, [this] { FillMapStatistics(); });
    }

    // Another page may have changed the levels or the types.
    void OnActivate() override {
        const std::lock_guard lock(g_MapLock);
        if (type_set_ == g_Map.type_set && levels_ == g_Map.levels)
            return;
        type_set_ = g_Map.type_set;
        levels_ = g_Map.levels;
        const combo_t combo = Combo(IDC_STATISTICS_LEVEL);
        combo.Clear();
        combo.Add("All", kAnyLevel);
        for (int level = 0; level < std::ssize(levels_); ++level)
            combo.Add(std::to_string(level), level);
        combo.Select(kAnyLevel);
        FillMapStatistics();
    }
    bool OnApply() override {
        OnActivate();
        return true;
    }

    void FillMapStatistics() {
        const std::lock_guard lock(g_MapLock);
        const map_statistics_t all =
            CollectMapStatistics(g_Map, Combo(IDC_STATISTICS_LEVEL).Selected().value_or(kAnyLevel));
        FillTypes(all.types);
        Item(IDC_STATISTICS_POINTS).SetInt(all.objects[kPoint]);
        Item(IDC_STATISTICS_POLYLINES).SetInt(all.objects[kPolyline]);
        Item(IDC_STATISTICS_POLYGONS).SetInt(all.objects[kPolygon]);
        Item(IDC_STATISTICS_TOTAL).SetInt(all.objects[kPoint] + all.objects[kPolyline] + all.objects[kPolygon]);
        Item(IDC_STATISTICS_MAX_ELEMENTS).SetInt(all.max_object_elements);
        Item(IDC_STATISTICS_MAX_VERTICES).SetInt(all.max_element_vertices);
        Item(IDC_STATISTICS_VERTICES).SetInt(all.vertices);
        Item(IDC_STATISTICS_NODES).SetInt(all.routing_nodes);
        Item(IDC_STATISTICS_LINKS).SetInt(all.routing_links);
        Item(IDC_STATISTICS_RESTRICTIONS).SetInt(all.restrictions);
    }

    void FillTypes(const std::vector<type_statistics_t>& types) {
        const list_view_t list = List(IDC_STATISTICS_LIST);
        list.Clear();
        image_list_t images(ImageList_Create(kSymbolSize, kSymbolSize, ILC_COLORDDB, kImageListStep, kImageListStep));
        list.SendPointer(LVM_SETIMAGELIST, LVSIL_SMALL, images.Get());
        images_ = std::move(images);
        for (const auto& [type, code, kind, count, bytes] : types) {
            const int row = list.AddItem(0, {Format("0x%04x", code), g_TypeKindNames[kind], type->name,
                                             std::to_string(count), std::to_string(bytes)});
            list.SetItemImage(row, AddTypeImage(images_, *type));
        }
        list.AutosizeColumns();
    }

    // What the figures were taken from.
    const type_set_t* type_set_ = nullptr;
    map_levels_t levels_;
    image_list_t images_;
};

}  // namespace

page_ptr_t MakeMapStatisticsPage() {
    return std::make_unique<CStatisticsPage>();
}
