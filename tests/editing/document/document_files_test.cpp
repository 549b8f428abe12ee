#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "core/document.h"
#include "core/format.h"
#include "core/log.h"
#include "core/out_of_memory.h"
#include "core/paths.h"
#include "core/text_scan.h"
#include "core/typed_file_names.h"
#include "core/types/type_set.h"
#include "editing/document/load_request.h"
#include "editing/document/save_document.h"
#include "editing/map_actions.h"
#include "editing/undo.h"
#include "formats/map/file_types.h"
#include "formats/map/load_map_file.h"
#include "support/built_maps.h"
#include "support/test_files.h"
#include "support/test_host.h"

namespace {

constexpr char kTooLong[] =
    "The file name is too long: a whole path has at most 259 characters, and this one would have %zu.";

// The file's one word says what happens. A map that loads has a point labelled with it.
class CScriptedLoader : public CMapLoader {
public:
    bool Probe(std::string_view word) const override { return word != "unknown"; }

    load_result_t Load(std::string_view word, const std::string& path, map_t& map) override {
        if (word.starts_with("warned"))
            LogWarningAt(2, "%.*s", static_cast<int>(word.size()), word.data());
        if (word == "attaching") {
            // As a text map does with the files that it names.
            LogWarningAt(1, "before attaching");
            map_t attached;
            LoadMapFile(JoinPath(PathFolder(path), "warned-attached.map"), attached);
            LogWarningAt(3, "after attaching");
        }
        if (word == "huge")
            throw COutOfMemory(3 << 20, 1 << 20);
        if (word == "broken")
            return load_result_t::kFailed;
        if (word == "cancelled")
            return load_result_t::kCancelled;
        if (word == "stopped")
            g_CancelFlag = true;
        map = MapWithLevels({24, 22});
        if (word == "foreign")
            map.type_set = &g_HoluxTypeSet;
        if (word == "degenerate")
            AddLine(map, {{37, 55}, {37, 55}});
        else if (word != "blank")
            AddPoint(map, {}).label = word;
        return load_result_t::kLoaded;
    }
};

// The map's name says what happens after the first bytes are written.
class CScriptedSaver : public CMapSaver {
public:
    bool Prepare(map_t& map) override { return map.header.Name != "unprepared"; }

    bool Save(IOutput* output, const std::string&, map_t& map) override {
        output->Write("saved");
        if (map.header.Name == "throws")
            throw std::runtime_error("oops");
        return map.header.Name != "fails";
    }
};

std::unique_ptr<CMapLoader> NewLoader() {
    return std::make_unique<CScriptedLoader>();
}

std::unique_ptr<CMapSaver> NewSaver() {
    return std::make_unique<CScriptedSaver>();
}

constexpr file_type_t kFormats[] = {
    {.saver = NewSaver, .id = "map", .extension_list = "map", .native = true},
    {.saver = NewSaver, .id = "gps", .extension_list = "gps", .in_menu = true, .wtr = true},
    {.loader = NewLoader, .id = "map", .extension_list = "map", .native = true},
    {.loader = NewLoader, .id = "gps", .extension_list = "gps", .wtr = true},
};

class DocumentFiles : public testing::Test {
protected:
    ~DocumentFiles() override { g_FileTypes = formats_; }

    // Writes each file with its own stem as its word, and loads them all.
    bool Load(std::vector<std::string> names, bool replace) {
        g_TestHost.log_dialogs = 0;
        for (std::string& name : names)
            name = name == "missing.map" ? folder_.Path(name) : folder_.Write(name, PathStem(name));
        return load_request_t(names, replace).Run();
    }

    // The document is "old.map" with one step in its history.
    void OpenAndEdit(const char* name = "") {
        ClearUndoRedo();
        g_Map.Clear();
        Load({"old.map"}, true);
        ChangeMapHeader({.Name = name});
    }

    static std::string Labels() {
        std::string labels;
        g_Map.ForEachLiveObject([&](const rgn_t& object) { labels.append(object.label).append(";"); });
        return labels;
    }

    static bool LogHas(std::string_view text) { return GetLogText().find(text) != std::string::npos; }

    const temp_folder_t folder_;
    const std::span<const file_type_t> formats_ = std::exchange(g_FileTypes, kFormats);
};

}  // namespace

TEST_F(DocumentFiles, OpenKeepsWhatLoadedAndTellsOfTheRest) {
    const struct {
        std::vector<std::string> files;
        std::string labels;
        const char* document;
        bool shows_log;
        const char* logged;
    } cases[] = {
        {{"a.map", "b.map", "./a.map"}, "a;b;", "a.map", false, "a.map'...\r\n\r\nLoading data from file"},
        {{"t.gps", "a.map"}, "a;t;", "a.map", false, "Load time is "},
        {{"t.gps", "u.gps"}, "t;u;", "t.gps", false, ""},
        {{"cancelled.map", "a.map"}, "a;", "a.map", false, "Loading was canceled by user request."},
        {{"a.map", "broken.map", "b.map"}, "a;", "a.map", true, "ERROR: loading has terminated."},
        {{"t.gps", "stopped.map", "b.map"}, "t;", "t.gps", true, "Loading was interrupted by user request."},
        {{"a.map", "foreign.map", "b.map"}, "a;b;", "a.map", true, "due to different type set."},
        {{"huge.map"}, "", "", true, "Not enough free memory.\r\n 3.000 MB requested, 1.000 MB free"},
        {{"missing.map"}, "", "", true, "Can't open file '"},
        {{".map"}, "", "", true, "Can't read file '"},
        {{"unknown.map"}, "", "", true, "Unknown file type."},
        {{"blank.map"}, "", "blank.map", true, "ERROR: The map is empty."},
        {{"blank.gps"}, "", "", true, "ERROR: The map is empty."},
        {{"degenerate.map"}, "", "degenerate.map", true, "ERROR: The map is empty."},
    };
    for (const auto& [files, labels, document, shows_log, logged] : cases) {
        SCOPED_TRACE(testing::PrintToString(files));
        g_Map.Clear();
        g_DocumentPath.clear();
        EXPECT_EQ(Load(files, true), !labels.empty());
        EXPECT_EQ(Labels(), labels);
        EXPECT_EQ(PathFileName(g_DocumentPath), document);
        EXPECT_EQ(g_TestHost.log_dialogs, shows_log);
        EXPECT_TRUE(LogHas(logged)) << GetLogText();
        EXPECT_FALSE(g_MapModified || g_CancelFlag);
    }
}

TEST_F(DocumentFiles, AddCostsTheHistoryOnlyWhenDataJoin) {
    const struct {
        std::vector<std::string> files;
        bool agrees;
        std::string labels;
        size_t questions;
    } cases[] = {
        {{"t.gps", "a.map", "b.map"}, true, "old;a;b;t;", 1},
        {{"foreign.map", "a.map"}, true, "old;a;", 1},
        {{"foreign.map", "t.gps"}, true, "old;t;", 1},
        {{"t.gps", "a.map", "b.map"}, false, "old;", 1},
        {{"t.gps"}, false, "old;", 1},
        {{"foreign.map"}, true, "old;", 0},
        {{"cancelled.map", "blank.gps", "broken.map"}, true, "old;", 0},
    };
    for (const auto& [files, agrees, labels, questions] : cases) {
        SCOPED_TRACE(testing::PrintToString(files));
        OpenAndEdit();
        g_MapModified = false;
        g_TestHost = {.answer_yes = agrees};
        const bool joins = labels != "old;";
        EXPECT_EQ(Load(files, false), joins);
        EXPECT_EQ(Labels(), labels);
        EXPECT_EQ(g_TestHost.boxes.size(), questions);
        EXPECT_EQ(g_MapModified, joins);
        EXPECT_EQ(CanUndo(), !joins);
        EXPECT_EQ(PathFileName(g_DocumentPath), "old.map");
    }
}

// So that a double click in the log shows the place in the file that the warning is about.
TEST_F(DocumentFiles, TheLogKnowsWhichFileEachWarningIsAbout) {
    for (const bool replace : {true, false}) {
        SCOPED_TRACE(replace ? "Open" : "Add");
        OpenAndEdit();
        g_TestHost = {.answer_yes = true};
        folder_.Write("warned-attached.map", "warned-attached");
        ASSERT_TRUE(Load({"warned-first.map", "attaching.map", "warned-last.map"}, replace));

        std::vector<std::pair<std::string, std::string>> sources;
        const std::string& text = GetLogText();
        for (std::string_view rest = text; !rest.empty();) {
            const size_t start = text.size() - rest.size();
            const std::string_view line = TrimRight(NextLine(rest));
            if (ParseLogOffset(line))
                sources.emplace_back(line.substr(line.find("): ") + 3), PathFileName(LogSourceAt(start)));
        }
        const std::vector<std::pair<std::string, std::string>> expected = {{"warned-first", "warned-first.map"},
                                                                           {"before attaching", "attaching.map"},
                                                                           {"warned-attached", "warned-attached.map"},
                                                                           {"after attaching", "attaching.map"},
                                                                           {"warned-last", "warned-last.map"}};
        EXPECT_EQ(sources, expected) << text;
        EXPECT_EQ(LogSourceAt(0), "");
    }
}

TEST_F(DocumentFiles, SaveNamesTheDocumentAndClearsItsHistory) {
    Load({"t.gps"}, true);
    ChangeMapHeader({});
    EXPECT_FALSE(CanSaveInPlace()) << "an exporter cannot save";

    EXPECT_TRUE(SaveDocument(kFormats[0], folder_.Path("new.map")));
    EXPECT_EQ(ReadTestFile(g_DocumentPath), "saved");
    EXPECT_FALSE(g_MapModified || CanUndo() || CanSaveInPlace());
    ChangeMapHeader({});
    EXPECT_TRUE(CanSaveInPlace());
}

TEST_F(DocumentFiles, AFailedSaveLeavesTheFileAndTheDocument) {
    const std::string missing = folder_.Path("missing/old.map");
    const std::string too_long = folder_.Path(std::string(250, 'x'));
    const struct {
        const char* name;
        std::string path;
        std::vector<std::string> boxes;
    } cases[] = {
        {"unprepared", folder_.Path("old.map"), {}},
        {"fails", folder_.Path("old.map"), {}},
        {"throws", folder_.Path("old.map"), {"Unhandled exception: oops."}},
        {"", missing, {"Can't open file\n" + FullPath(missing) + "."}},
        {"", too_long, {Format(kTooLong, too_long.size())}},
    };
    for (const auto& [name, path, boxes] : cases) {
        SCOPED_TRACE(name);
        OpenAndEdit(name);
        g_TestHost.boxes.clear();
        EXPECT_FALSE(SaveDocument(kFormats[0], path));
        EXPECT_EQ(g_TestHost.boxes, boxes);
        EXPECT_EQ(ReadTestFile(g_DocumentPath), "old");
        EXPECT_TRUE(g_MapModified && CanUndo());
        EXPECT_TRUE(ListFiles(folder_.Path(), "tmp").empty());
    }
}

TEST_F(DocumentFiles, ARelativeNameIsSavedAndKeptAsAFullPathWithinTheLimit) {
    const std::filesystem::path current = std::filesystem::current_path();
    std::filesystem::current_path(folder_.Path());
    // The longest name that the folder takes, and one more letter.
    const std::string longest(kMaxPathLength - folder_.Path().size() - std::strlen(".map"), 'n');
    for (const std::string& stem : {std::string("relative"), longest, longest + 'n'}) {
        SCOPED_TRACE(stem.size());
        const std::string full = folder_.Path(stem + ".map");
        OpenAndEdit();
        g_TestHost.boxes.clear();
        const bool fits = full.size() <= kMaxPathLength;
        EXPECT_EQ(SaveDocument(kFormats[0], stem + ".map"), fits);
        EXPECT_EQ(g_TestHost.boxes,
                  fits ? std::vector<std::string>{} : std::vector<std::string>{Format(kTooLong, full.size())});
        EXPECT_EQ(g_DocumentPath, fits ? full : folder_.Path("old.map"));
        EXPECT_EQ(FileExists(full), fits);
    }
    std::filesystem::current_path(current);
}

TEST_F(DocumentFiles, TheCompilerNeedsMapObjectsAndLevels) {
    g_Map = MapWithLevels();
    AddPoint(g_Map, {}).SetFlag(kRgnGpsItem);
    AddPoint(g_Map, {}).SetFlag(kRgnDeleted);
    EXPECT_FALSE(CheckExportPreconditions());
    AddPoint(g_Map, {});
    EXPECT_TRUE(CheckExportPreconditions());
    g_Map.levels.clear();
    EXPECT_FALSE(CheckExportPreconditions());

    ASSERT_EQ(g_TestHost.boxes.size(), 2u);
    EXPECT_TRUE(g_TestHost.boxes[0].starts_with("There are no vector data to export."));
    EXPECT_TRUE(g_TestHost.boxes[1].starts_with("The map has no header data or zoom levels."));
}
