// The table of all file formats.
#include <algorithm>
#include <array>

#include "formats/map/alan/alan_loaders.h"
#include "formats/map/file_types.h"
#include "formats/map/img/img_loader.h"
#include "formats/map/img/img_saver.h"
#include "formats/map/img/tdb_loader.h"
#include "formats/map/text/text_loader.h"
#include "formats/map/text/text_saver.h"
#include "raster/export/raster_export.h"
#include "raster/heights/hgt_loader.h"
#include "raster/ozi/ozi_map_loader.h"

namespace {

enum flag_t { kNative = 1, kInMenu = 2, kWtr = 4 };

template <typename Base, typename Class>
std::unique_ptr<Base> Make() {
    return std::make_unique<Class>();
}

template <typename Class>
constexpr file_type_t Row(const char* id, const char* extensions, const char* text, int flags = 0) {
    file_type_t type{nullptr, nullptr, id, extensions, text};
    if constexpr (std::is_base_of_v<CMapLoader, Class>)
        type.loader = Make<CMapLoader, Class>;
    else
        type.saver = Make<CMapSaver, Class>;
    type.native = flags & kNative;
    type.in_menu = flags & kInMenu;
    type.wtr = flags & kWtr;
    return type;
}

// A later row takes precedence: it is probed and listed before the earlier ones. The order also decides the numbers of
// the Import and Export commands, which shortcut files name.
constexpr auto kTable = [] {
    std::array rows{
        Row<CTxtLoader>("polish", "mp;txt", "Polish format (*.mp;*.txt)", kNative),
        Row<CTxtSaver>("polish", "mp;txt", "Polish format (*.mp;*.txt)", kNative),
        Row<CGarminImgLoader>("garmin-img", "img", "Garmin MapSource map (*.img)"),
        Row<CGarminRgnLoader>("garmin-rgn", "rgn", "Garmin MapSource POI map (*.rgn)"),
        Row<CGarminImgSaver>("garmin-img", "img", "Garmin MapSource map (*.img)"),
        Row<CGarminTdbLoader>("garmin-tdb", "tdb", "Garmin MapSource map index (*.tdb)"),
        Row<COziMapLoader>("ozi-map", "map", "OziExplorer map (*.map)"),
        Row<CImageExport>("raster-image", "bmp;emf", "Raster image", kInMenu),
        Row<COziMapExport>("ozi-map", "map", "OziExplorer map", kInMenu),
        Row<CHoluxCrdLoader>("holux-crd", "crd", "Holux MapShow map (*.crd)"),
        Row<CAlanCrdLoader>("alan-crd", "crd", "ALAN Map 500 map (*.crd)"),
        Row<CHoluxLstLoader>("holux-lst", "lst", "Holux MapShow map list (*.lst)"),
        Row<CAlanLstLoader>("alan-lst", "lst", "ALAN Map 500 map list (*.lst)"),
        Row<CHgtLoader>("srtm-hgt", "hgt", "SRTM heights (*.hgt)", kWtr),
        Row<CHoluxArdLoader>("holux-ard", "ard", "Holux MapRoute map (*.ard)"),
        Row<CAlanArdLoader>("alan-ard", "ard", "ALAN Map 600 map (*.ard)"),
    };
    std::ranges::reverse(rows);
    return rows;
}();

}  // namespace

constinit std::span<const file_type_t> g_FileTypes = kTable;
