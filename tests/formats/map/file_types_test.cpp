#include "formats/map/file_types.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/document.h"
#include "core/out_of_memory.h"
#include "core/progress.h"
#include "formats/map/file_choices.h"
#include "formats/map/load_map_file.h"
#include "formats/map/text/text_loader.h"
#include "formats/map/text/text_saver.h"
#include "support/test_files.h"
#include "support/test_maps.h"

namespace {

// Takes the files that begin with '!', and does what they say.
class CObedientLoader : public CMapLoader {
    bool Probe(std::string_view data) const override { return data.starts_with('!'); }
    load_result_t Load(std::string_view data, const std::string&, map_t& map) override {
        if (data == "!memory")
            throw COutOfMemory(3 << 20, 1 << 19);
        if (data == "!throw")
            throw std::runtime_error("broken");
        map.images.emplace_back().bounds = {10, 20, 11, 21};
        return load_result_t::kLoaded;
    }
};

class CRefusingSaver : public CMapSaver {
    bool CanSave(const map_t&) const override { return false; }
    bool Save(IOutput*, const std::string&, map_t&) override { return false; }
};

template <typename Base, typename Class>
std::unique_ptr<Base> Make() {
    return std::make_unique<Class>();
}

constexpr auto kObedient = Make<CMapLoader, CObedientLoader>;
constexpr auto kRefusing = Make<CMapSaver, CRefusingSaver>;

const file_type_t kFormats[] = {
    {kObedient, nullptr, "shape", "shp", "Shape", false, true},
    {nullptr, kRefusing, "b-track", "trk;txt", "Track", false, true, true},
    {kObedient, nullptr, "b-track", "trk;txt", "Track", false, false, true},
    {nullptr, kRefusing, "picture", "bmp", "Picture", false, true},
    {nullptr, kRefusing, "b-points", "wpt", "Points", false, true, true},
    {nullptr, kRefusing, "a-routes", "rte", "Routes", false, true, true},
    {nullptr, kRefusing, "compiled", "img", "Compiled"},
    {nullptr, Make<CMapSaver, CTxtSaver>, "text", "mp;txt", "Text", true},
    {Make<CMapLoader, CTxtLoader>, nullptr, "text", "mp;txt", "Text", true},
};

std::string Readable(std::string filter) {
    std::ranges::replace(filter, '\0', '|');
    return filter;
}

class FileTypes : public testing::Test {
protected:
    ~FileTypes() override { g_FileTypes = real_formats_; }

    const std::span<const file_type_t> real_formats_ = std::exchange(g_FileTypes, kFormats);
    const temp_folder_t folder_;
    map_t map_;
};

TEST_F(FileTypes, TheExtensionAndThenTheProbeChooseTheLoader) {
    const struct {
        const char* path;
        std::string_view data;
        const file_type_t* saver;
    } cases[] = {
        {"A.TXT", "!\n[IMG ID]\n[END]", &kFormats[1]},
        {"a.txt", kTestHeader, &kFormats[7]},
        {"a.trk", kTestHeader, nullptr},
        {"C:\\a.mp\\file", kTestHeader, nullptr},
    };
    for (const auto& [path, data, saver] : cases) {
        const found_loader_t found = FindLoaderForFile(data, path);
        EXPECT_EQ(found.loader != nullptr, saver != nullptr) << path;
        EXPECT_EQ(found.saver, saver) << path;
        EXPECT_EQ(found.wtr, saver && saver->wtr) << path;
    }
    EXPECT_EQ(FindSaverById("COMPILED"), &kFormats[6]);
    EXPECT_EQ(FindSaverById("shape"), nullptr);
}

TEST_F(FileTypes, OpenOffersTheNativeFormatFirst) {
    EXPECT_EQ(Readable(OpenDialogFilter()),
              "All supported files (*.mp,*.trk,*.txt)|*.mp;*.trk;*.txt|Text|*.mp;*.txt|Track|*.trk;*.txt|"
              "All files (*.*)|*.*|");
    EXPECT_EQ(SplitMultiSelection("C:\\a\0b\0c\0"), (std::vector<std::string>{"C:\\a\\b", "C:\\a\\c"}));
    EXPECT_EQ(SplitMultiSelection("C:\\\0b\0"), std::vector<std::string>{"C:\\b"});
    EXPECT_EQ(SplitMultiSelection("C:\\a\0"), std::vector<std::string>{"C:\\a"});
}

TEST_F(FileTypes, SaveAsOffersTheCurrentFormatAndThoseThatCanSave) {
    const auto describe = [&](const char* path, const file_type_t* format) {
        const save_as_choices_t choices = SaveAsChoices(map_, path, format);
        return Format("%s %s %d %s", choices.path.c_str(), choices.default_extension.c_str(), choices.filter_index,
                      Readable(choices.filter).c_str());
    };
    EXPECT_EQ(describe("", nullptr), " mp 1 Text|*.mp;*.txt|");
    EXPECT_EQ(describe("a.trk", &kFormats[1]), "a.mp mp 1 Text|*.mp;*.txt|");
    EXPECT_EQ(describe("a.txt", &kFormats[7]), "a.txt mp 1 Text|*.mp;*.txt|");
    EXPECT_EQ(describe("a.img", &kFormats[6]), "a.img img 1 Compiled|*.img|Text|*.mp;*.txt|");
}

TEST_F(FileTypes, ExportsAreNumberedByTheTableAndShownByVendor) {
    const auto describe = [](bool wtr) {
        std::string text;
        for (const export_menu_item_t& item : ExportMenuGroup(wtr))
            text += Format("%s%s %d ", item.separator_before ? "- " : "", item.text, item.command);
        return text;
    };
    EXPECT_EQ(describe(true), "Routes 2603 - Points 2602 Track 2600 ");
    EXPECT_EQ(describe(false), "Picture 2601 ");
    EXPECT_EQ(ImportFormats(), std::vector{&kFormats[0]});
}

std::string DescribeExportMenuGroup(bool wtr) {
    std::string text;
    for (const export_menu_item_t& item : ExportMenuGroup(wtr))
        text += Format("%s%d %s\n", item.separator_before ? "-\n" : "", item.command, item.text);
    return text;
}

// The numbers of the Import and Export commands follow from the order of the table, and so does which reader a file
// meets first: a row moved or added in the middle changes both.
TEST(FileTypeTable, GivesTheMenusTheirNumbersAndTheLoadersTheirOrder) {
    std::string imports;
    for (int command = kFirstImportCommand; const file_type_t* format : ImportFormats())
        imports += Format("%d %s\n", command++, format->display_text);
    EXPECT_EQ(imports, "2500 AutoCAD drawing interchange file (*.dxf)\n2501 ESRI shape (*.shp)\n");
    EXPECT_EQ(
        DescribeExportMenuGroup(true),
        "2601 ALAN Map 500/600 tracks (*.trl)\n2602 ALAN Map 500 OS 3.x CF tracks (*.trl)\n"
        "2600 ALAN Map 500/600 waypoints (*.wpr)\n-\n"
        "2615 Garmin GPS database (*.gdb)\n2614 Garmin MapSource file (*.mps)\n-\n"
        "2605 Holux MapShow305 tracks (*.tkl)\n2606 Holux MapShow tracks (*.trk)\n"
        "2604 Holux MapShow waypoints (*.wpo)\n2603 Holux MapShow305 waypoints (*.wpt)\n-\n"
        "2611 OziExplorer tracks (*.plt)\n2610 OziExplorer routes (*.rte)\n2609 OziExplorer waypoints (*.wpt)\n-\n"
        "2608 GPS eXchange format (*.gpx)\n");
    EXPECT_EQ(DescribeExportMenuGroup(false),
              "2607 Garmin IMG / cgpsmapper.exe\n-\n2612 OziExplorer map\n-\n2613 Raster image\n");

    const std::string open = Readable(OpenDialogFilter());
    EXPECT_TRUE(
        open.starts_with("All supported files (*.ard,*.crd,*.gdb,*.gpx,*.hgt,*.img,*.lst,*.map,*.mp,*.mps,"
                         "*.plt,*.rgn,*.rte,*.tdb,*.tkl,*.tlg,*.trk,*.trl,*.txt,*.wpo,*.wpr,*.wpt,*.wrt)|"
                         "*.ard;*.crd;*.gdb;*.gpx;*.hgt;*.img;*.lst;*.map;*.mp;*.mps;*.plt;*.rgn;*.rte;*.tdb;"
                         "*.tkl;*.tlg;*.trk;*.trl;*.txt;*.wpo;*.wpr;*.wpt;*.wrt|"
                         "Polish format (*.mp;*.txt)|*.mp;*.txt|ALAN Map 600 map (*.ard)|*.ard|"))
        << open;
    EXPECT_TRUE(open.ends_with("|Garmin MapSource map (*.img)|*.img|All files (*.*)|*.*|")) << open;

    const std::pair<std::string_view, std::string> probe_orders[] = {
        {"wpt", "holux-wpt garmin-pcx5-wpt mapsend-wpt ozi-wpt "},
        {"trk", "holux-trk garmin-pcx5-trk mapsend-trk "},
        {"rte", "garmin-pcx5-rte ozi-rte "},
        {"trl", "alan-trl alan-trl-3cf "},
        {"ard", "alan-ard holux-ard "},
        {"img", "garmin-img "},
    };
    for (const auto& [extension, ids] : probe_orders) {
        std::string probed;
        for (const file_type_t& type : g_FileTypes) {
            if (type.loader && std::ranges::count(type.Extensions(), extension) > 0)
                probed += std::string(type.id) + ' ';
        }
        EXPECT_EQ(probed, ids) << extension;
    }
    std::string save_as;
    for (const file_type_t& type : g_FileTypes) {
        if (type.saver && !type.in_menu)
            save_as += std::string(type.id) + ' ';
    }
    EXPECT_EQ(save_as, "garmin-img polish ");
}

TEST_F(FileTypes, AFailedLoadSaysWhy) {
    const std::pair<std::string, const char*> cases[] = {
        {folder_.Path("missing.mp"), "Can't open file '"},
        {folder_.Write("empty.mp", ""), "Can't read file '"},
        {folder_.Write("other.mp", "text"), "Unknown file type."},
        {folder_.Write("large.trk", "!memory"), "Not enough free memory.\r\n 3.000 MB requested, 0.500 MB free"},
        {folder_.Write("broken.trk", "!throw"), "Unhandled exception: broken."},
    };
    for (const auto& [path, message] : cases) {
        ClearLog();
        EXPECT_EQ(LoadMapFile(path, map_).result, load_result_t::kFailed) << path;
        EXPECT_PRED2(Contains, GetLogText(), message);
    }
    EXPECT_TRUE(g_WtrDataLoaded);
}

// Esc pressed while the probes read a file stops them undecided: the load is interrupted, and the file's type is not
// said to be unknown.
TEST_F(FileTypes, AKeyThatStopsTheProbesInterruptsTheLoad) {
    const std::string path = folder_.Write("town.mp", "[IMG ID]\nName=Town\n[END-IMG ID]\n");
    g_CancelFlag = true;
    const load_result_t result = LoadMapFile(path, map_).result;
    g_CancelFlag = false;
    EXPECT_EQ(result, load_result_t::kInterrupted);
    EXPECT_EQ(GetLogText().find("Unknown file type."), std::string::npos) << GetLogText();
    EXPECT_EQ(LoadMapFile(path, map_).result, load_result_t::kLoaded);
}

TEST_F(FileTypes, AMapFileTooLargeForTheAddressSpaceSaysThatMemoryRanOut) {
    if (sizeof(void*) > 4)
        GTEST_SKIP() << "a 64-bit address space holds the file";
    const std::string path = folder_.Write("large.mp", "[IMG ID]");
    // Three gigabytes, which take no room on the disk.
    std::filesystem::resize_file(path, uint64_t{3} << 30);
    ClearLog();
    EXPECT_EQ(LoadMapFile(path, map_).result, load_result_t::kFailed);
    EXPECT_PRED2(Contains, GetLogText(), "Not enough free memory.\r\n 3072.000 MB requested");
    EXPECT_FALSE(Contains(GetLogText(), "Can't"));
}

TEST_F(FileTypes, AnAttachmentLineShiftsTheImageThatItLoads) {
    const map_t map = MapOfSections(";@IMAGE,\"" + folder_.Write("a.shp", "!") + "\", 0.5 -0.25\n");
    ASSERT_EQ(map.images.size(), 1u);
    EXPECT_EQ(map.images.front().bounds, (rect_t{10.5, 19.75, 11.5, 20.75}));
    EXPECT_EQ(map.images.front().offset, (point_t{0.5, -0.25}));
    EXPECT_EQ(map.precision, 5);
}

}  // namespace
