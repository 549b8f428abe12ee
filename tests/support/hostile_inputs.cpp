#include "support/hostile_inputs.h"

#include "core/shortcut_table.h"
#include "core/transliteration.h"
#include "core/types/type_names.h"
#include "core/types/type_set.h"
#include "editing/map_fragment.h"
#include "editing/paste.h"
#include "editing/point_block.h"
#include "editing/transform/transformation_file.h"
#include "editing/undo.h"
#include "formats/map/file_types.h"
#include "raster/codecs/image_formats.h"
#include "support/device_images.h"
#include "support/fresh_engine.h"
#include "support/hostile_receivers.h"
#include "support/test_files.h"
#include "support/test_maps.h"

namespace {

using input_t = const hostile_input_t&;

// For the readers that take a path.
const temp_folder_t& ScratchFolder() {
    static const temp_folder_t folder;
    return folder;
}

// What a loader accepts must be a map that can be copied and saved.
bool LoadAndSave(std::string_view format, std::string_view bytes, const std::string& path) {
    const auto type =
        std::ranges::find_if(g_FileTypes, [&](const file_type_t& type) { return type.loader && type.id == format; });
    if (type == g_FileTypes.end())
        return false;
    const std::unique_ptr<CMapLoader> loader = type->loader();
    map_t map;
    if (!loader->Probe(bytes) || map.Load(bytes, path, *loader) != load_result_t::kLoaded)
        return false;
    map_t copy;
    copy.CopyFrom(map);
    map.Merge(copy);
    SaveToText(map);
    return true;
}

bool FeedLoader(input_t input, std::string_view bytes) {
    return LoadAndSave(input.reader, bytes, SamplePath(input.file));
}

std::string ReceiverImage(input_t input) {
    return DeviceImage(input.reader);
}

bool FeedShapeAttributes(input_t, std::string_view bytes) {
    static const std::string shapes = ReadTestFile(SamplePath("import/wgs84/points.shp"));
    ScratchFolder().Write("points.dbf", bytes);
    return LoadAndSave("esri-shapefile", shapes, ScratchFolder().Path("points.shp"));
}

// Through the program's own door, which also takes a decoder's want of memory.
bool FeedPictureDecoder(input_t input, std::string_view bytes) {
    return DecodeImage(bytes, input.file, {}).picture != nullptr;
}

map_t& Town() {
    static map_t town = LoadSampleMap("map/town.mp");
    return town;
}

std::string TownFragment(input_t) {
    selection_t all;
    Town().ForEachLiveObject([&](rgn_t& object) { all.push_back({&object}); });
    return WriteMapFragment(Town(), all);
}

bool FeedClipboard(input_t, std::string_view bytes) {
    g_Map.CopyFrom(Town());
    PasteMapFragment(bytes);
    SaveToText(g_Map);
    return CanUndo();
}

std::string PointBlock(input_t) {
    return WritePointBlock({37.62f, 55.75f});
}

bool FeedPointBlock(input_t, std::string_view bytes) {
    return ReadPointBlock(bytes).has_value();
}

bool FeedTypeNames(input_t input, std::string_view bytes) {
    ReadTypeNameFile({input.file, std::string(bytes)});
    for (type_set_t* set : g_TypeSets) {
        for (rgn_type_t& type : set->types)
            type.local_name.clear();
    }
    return std::exchange(g_HaveTypeNames, false);
}

bool FeedTransliteration(input_t, std::string_view bytes) {
    return translit_table_t(bytes).Transliterate(bytes) != bytes;
}

bool FeedShortcuts(input_t, std::string_view bytes) {
    return !shortcut_table_t::Parse(bytes).BuildTexts([](auto...) { return std::string("Key"); }).empty();
}

bool FeedControlPairs(input_t, std::string_view bytes) {
    control_pairs_t pairs;
    return LoadTransformationData(ScratchFolder().Write("pairs.trd", bytes), pairs);
}

// A loader's rows bear its id.
constexpr hostile_input_t kInputs[] = {
    {"polish", FeedLoader, "map/town.mp"},
    {"polish", FeedLoader, "map/town_rgn.mp"},
    {"polish", FeedLoader, "map/shops.mp"},
    {"polish", FeedLoader, "hostile/rare-keys.mp"},
    {"garmin-img", FeedLoader, "map/70000001.img"},
    {"garmin-img", FeedLoader, "map/both.img"},
    {"garmin-rgn", FeedLoader, "map/shops.rgn"},
    {"garmin-tdb", FeedLoader, "map/samples.tdb"},
    {"holux-crd", FeedLoader, "alan/town.crd"},
    {"alan-crd", FeedLoader, "alan/town.crd"},
    {"holux-lst", FeedLoader, "alan/towns.lst"},
    {"alan-lst", FeedLoader, "alan/towns.lst"},
    {"holux-ard", FeedLoader, "alan/town.ard"},
    {"alan-ard", FeedLoader, "alan/town.ard"},
    {"ozi-map", FeedLoader, "raster/scan-turned.map"},
    {"garmin-gdb", FeedLoader, "gpsdata/walk-v1.gdb"},
    {"garmin-gdb", FeedLoader, "gpsdata/walk-v2.gdb"},
    {"garmin-mps", FeedLoader, "gpsdata/made.mps"},
    {"ozi-plt", FeedLoader, "gpsdata/walk.plt"},
    {"ozi-rte", FeedLoader, "gpsdata/walk.rte"},
    {"ozi-wpt", FeedLoader, "gpsdata/walk.wpt"},
    {"topografix-gpx", FeedLoader, "gpsdata/walk.gpx"},
    {"mapsend-trk", FeedLoader, "gpsdata/made-36.trk"},
    {"mapsend-wpt", FeedLoader, "gpsdata/made-mapsend.wpt"},
    {"garmin-pcx5-trk", FeedLoader, "gpsdata/made-pcx5.wpt"},
    {"garmin-pcx5-wpt", FeedLoader, "gpsdata/made-pcx5.wpt"},
    {"garmin-pcx5-rte", FeedLoader, "gpsdata/made-pcx5.wpt"},
    {"holux-trk", FeedLoader, "", ReceiverImage},
    {"holux-tkl", FeedLoader, "", ReceiverImage},
    {"alan-tlg", FeedLoader, "", ReceiverImage},
    {"alan-trl-3cf", FeedLoader, "", ReceiverImage},
    {"alan-trl", FeedLoader, "", ReceiverImage},
    {"holux-wpo", FeedLoader, "", ReceiverImage},
    {"holux-wpt", FeedLoader, "", ReceiverImage},
    {"alan-wpr", FeedLoader, "", ReceiverImage},
    {"alan-wrt", FeedLoader, "", ReceiverImage},
    {"autocad-dxffile", FeedLoader, "import/dxf/plan_utm37n.dxf"},
    {"esri-shapefile", FeedLoader, "import/wgs84/roads.shp"},
    {"esri-shapefile", FeedLoader, "import/wgs84/wells.shp"},
    {"esri-shapefile", FeedLoader, "import/wgs84/areas_patch.shp"},
    {"shape-attributes", FeedShapeAttributes, "import/wgs84/points.dbf"},

    {"bmp", FeedPictureDecoder, "raster/marks-24.bmp"},
    {"bmp", FeedPictureDecoder, "raster/marks-8.bmp"},
    {"bmp", FeedPictureDecoder, "raster/marks-4.bmp"},
    {"bmp", FeedPictureDecoder, "raster/marks-4-core.bmp"},
    {"bmp", FeedPictureDecoder, "raster/marks-565-v5.bmp"},
    {"bmp", FeedPictureDecoder, "raster/lines-1.bmp"},
    {"gif", FeedPictureDecoder, "raster/marks.gif"},
    {"gif", FeedPictureDecoder, "raster/marks-interlaced.gif"},
    {"gif", FeedPictureDecoder, "raster/noise-grey.gif"},
    {"tif", FeedPictureDecoder, "raster/marks-rgb.tif"},
    {"tif", FeedPictureDecoder, "raster/marks-pal4.tif"},
    {"tif", FeedPictureDecoder, "raster/marks-planar.tif"},
    {"tif", FeedPictureDecoder, "raster/marks-cmyk.tif"},
    {"tif", FeedPictureDecoder, "raster/noise-lzw.tif"},
    {"tif", FeedPictureDecoder, "raster/noise-16-mm.tif"},

    {"clipboard", FeedClipboard, "", TownFragment},
    {"clipboard-point", FeedPointBlock, "", PointBlock},
    {"type-names", FeedTypeNames, "hostile/type-names.dat"},
    {"transliteration", FeedTransliteration, "hostile/transliteration.dat"},
    {"shortcuts", FeedShortcuts, "hostile/shortcuts.dat"},
    {"control-pairs", FeedControlPairs, "hostile/pairs.trd"},

    {"receiver-nmea", FeedNmeaStream, "gpsdata/drive.nmea"},
    {"receiver-frames", FeedGarminStream, "", PositionFrames},
    {"receiver-position", FeedPositionPacket, "", PositionPacket},
    {"receiver-product", FeedProductTransfer, "", ProductTransfer},
    {"receiver-tracks", FeedTrackTransfer, "", TrackTransfer},
    {"receiver-maps", FeedMapListTransfer, "", MapListTransfer},
};

}  // namespace

std::string hostile_input_t::Sample() const {
    return build ? build(*this) : ReadTestFile(SamplePath(file));
}

bool hostile_input_t::Feed(std::string_view bytes) const {
    ResetEngine();
    // A block of exactly this size, so that reading one byte too far is seen.
    const std::vector<char> block(bytes.begin(), bytes.end());
    return read(*this, {block.data(), block.size()});
}

std::span<const hostile_input_t> HostileInputs() {
    return kInputs;
}

const hostile_input_t* FindHostileInput(std::string_view reader) {
    const auto found = std::ranges::find(kInputs, reader, &hostile_input_t::reader);
    return found != std::end(kInputs) ? found : nullptr;
}
