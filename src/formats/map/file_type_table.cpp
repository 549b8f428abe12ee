// The table of all file formats.
#include <algorithm>
#include <array>

#include "formats/gpsdata/gpx/gpx.h"
#include "formats/gpsdata/holux/track_images.h"
#include "formats/gpsdata/holux/waypoint_images.h"
#include "formats/gpsdata/mapsend.h"
#include "formats/gpsdata/mapsource/gdb.h"
#include "formats/gpsdata/mapsource/mps.h"
#include "formats/gpsdata/ozi/ozi_exports.h"
#include "formats/gpsdata/ozi/ozi_loaders.h"
#include "formats/gpsdata/pcx5.h"
#include "formats/map/alan/alan_loaders.h"
#include "formats/map/compiler/compiler_export.h"
#include "formats/map/file_types.h"
#include "formats/map/img/img_loader.h"
#include "formats/map/img/img_saver.h"
#include "formats/map/img/tdb_loader.h"
#include "formats/map/text/text_loader.h"
#include "formats/map/text/text_saver.h"
#include "import/dxf/dxf_loader.h"
#include "import/shp/shp_loader.h"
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
// the Import and Export commands.
constexpr auto kTable = [] {
    std::array rows{
        Row<CTxtLoader>("polish", "mp;txt", "Polish format (*.mp;*.txt)", kNative),
        Row<CTxtSaver>("polish", "mp;txt", "Polish format (*.mp;*.txt)", kNative),
        Row<CGarminImgLoader>("garmin-img", "img", "Garmin MapSource map (*.img)"),
        Row<CGarminRgnLoader>("garmin-rgn", "rgn", "Garmin MapSource POI map (*.rgn)"),
        Row<CGarminImgSaver>("garmin-img", "img", "Garmin MapSource map (*.img)"),
        Row<CGdbExport>("garmin-gdb", "gdb", "Garmin GPS database (*.gdb)", kInMenu | kWtr),
        Row<CGdbLoader>("garmin-gdb", "gdb", "Garmin GPS database (*.gdb)", kWtr),
        Row<CMpsExport>("garmin-mps", "mps", "Garmin MapSource file (*.mps)", kInMenu | kWtr),
        Row<CMpsLoader>("garmin-mps", "mps", "Garmin MapSource file (*.mps)", kWtr),
        Row<CGarminTdbLoader>("garmin-tdb", "tdb", "Garmin MapSource map index (*.tdb)"),
        Row<COziMapLoader>("ozi-map", "map", "OziExplorer map (*.map)"),
        Row<CImageExport>("raster-image", "bmp;emf", "Raster image", kInMenu),
        Row<COziMapExport>("ozi-map", "map", "OziExplorer map", kInMenu),
        Row<COziPltExport>("ozi-plt", "plt", "OziExplorer tracks (*.plt)", kInMenu | kWtr),
        Row<COziPltLoader>("ozi-plt", "plt", "OziExplorer track (*.plt)", kWtr),
        Row<COziRteExport>("ozi-rte", "rte", "OziExplorer routes (*.rte)", kInMenu | kWtr),
        Row<COziRteLoader>("ozi-rte", "rte", "OziExplorer routes (*.rte)", kWtr),
        Row<COziWptExport>("ozi-wpt", "wpt", "OziExplorer waypoints (*.wpt)", kInMenu | kWtr),
        Row<COziWptLoader>("ozi-wpt", "wpt", "OziExplorer waypoints (*.wpt)", kWtr),
        Row<CGpxExport>("topografix-gpx", "gpx", "GPS eXchange format (*.gpx)", kInMenu | kWtr),
        Row<CGpxLoader>("topografix-gpx", "gpx", "GPS eXchange format (*.gpx)", kWtr),
        Row<CShpLoader>("esri-shapefile", "shp", "ESRI shape (*.shp)", kInMenu),
        Row<CGPSMapperExport>("cgpsmapper", "img", "Garmin IMG / cgpsmapper.exe", kInMenu),
        Row<CMapSendTrkLoader>("mapsend-trk", "trk", "Magellan MapSend tracks (*.trk)", kWtr),
        Row<CMapSendWptLoader>("mapsend-wpt", "wpt", "Magellan MapSend waypoints (*.wpt)", kWtr),
        Row<CPCX5TrkLoader>("garmin-pcx5-trk", "trk", "PCX5 tracks (*.trk)", kWtr),
        Row<CPCX5WptLoader>("garmin-pcx5-wpt", "wpt", "PCX5 waypoints (*.wpt)", kWtr),
        Row<CPCX5RteLoader>("garmin-pcx5-rte", "rte", "PCX5 routes (*.rte)", kWtr),
        Row<CHoluxCrdLoader>("holux-crd", "crd", "Holux MapShow map (*.crd)"),
        Row<CAlanCrdLoader>("alan-crd", "crd", "ALAN Map 500 map (*.crd)"),
        Row<CHoluxLstLoader>("holux-lst", "lst", "Holux MapShow map list (*.lst)"),
        Row<CAlanLstLoader>("alan-lst", "lst", "ALAN Map 500 map list (*.lst)"),
        Row<CHoluxTrkExport>("holux-trk", "trk", "Holux MapShow tracks (*.trk)", kInMenu | kWtr),
        Row<CHoluxTrkLoader>("holux-trk", "trk", "Holux MapShow tracks (*.trk)", kWtr),
        Row<CHoluxTklExport>("holux-tkl", "tkl", "Holux MapShow305 tracks (*.tkl)", kInMenu | kWtr),
        Row<CTklLoader>("holux-tkl", "tkl", "Holux MapShow305 tracks (*.tkl)", kWtr),
        Row<CHoluxWpoExport>("holux-wpo", "wpo", "Holux MapShow waypoints (*.wpo)", kInMenu | kWtr),
        Row<CHoluxWpoLoader>("holux-wpo", "wpo", "Holux MapShow waypoints (*.wpo)", kWtr),
        Row<CHoluxWptExport>("holux-wpt", "wpt", "Holux MapShow305 waypoints (*.wpt)", kInMenu | kWtr),
        Row<CHoluxWptLoader>("holux-wpt", "wpt", "Holux MapShow305 waypoints (*.wpt)", kWtr),
        Row<CAlanTrl3CFExport>("alan-trl-3cf", "trl", "ALAN Map 500 OS 3.x CF tracks (*.trl)", kInMenu | kWtr),
        Row<CAlanTrl3CFLoader>("alan-trl-3cf", "trl", "ALAN Map 500 OS 3.x CF tracks (*.trl)", kWtr),
        Row<CAlanTrlExport>("alan-trl", "trl", "ALAN Map 500/600 tracks (*.trl)", kInMenu | kWtr),
        Row<CAlanTrlLoader>("alan-trl", "trl", "ALAN Map 500/600 tracks (*.trl)", kWtr),
        Row<CAlanTlgLoader>("alan-tlg", "tlg", "ALAN Map 500 legacy tracks (*.tlg)", kWtr),
        Row<CAlanWprExport>("alan-wpr", "wpr", "ALAN Map 500/600 waypoints (*.wpr)", kInMenu | kWtr),
        Row<CAlanWprLoader>("alan-wpr", "wpr", "ALAN Map 500/600 waypoints (*.wpr)", kWtr),
        Row<CAlanWrtLoader>("alan-wrt", "wrt", "ALAN Map 500 legacy waypoints (*.wrt)", kWtr),
        Row<CHgtLoader>("srtm-hgt", "hgt", "SRTM heights (*.hgt)", kWtr),
        Row<CHoluxArdLoader>("holux-ard", "ard", "Holux MapRoute map (*.ard)"),
        Row<CAlanArdLoader>("alan-ard", "ard", "ALAN Map 600 map (*.ard)"),
        Row<CDxfLoader>("autocad-dxffile", "dxf", "AutoCAD drawing interchange file (*.dxf)", kInMenu),
    };
    std::ranges::reverse(rows);
    return rows;
}();

}  // namespace

constinit std::span<const file_type_t> g_FileTypes = kTable;
