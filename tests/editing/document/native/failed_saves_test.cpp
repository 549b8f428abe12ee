// Every kind of save and export, against a full disk, a protected file and the death of the process.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "core/document.h"
#include "core/paths.h"
#include "editing/document/load_request.h"
#include "editing/document/save_document.h"
#include "editing/transform/transformation_file.h"
#include "formats/map/file_types.h"
#include "shell/view/view_transform.h"
#include "support/test_files.h"
#include "support/test_host.h"
#include "support/test_pictures.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kOldBytes = "months of work";
// The first only refers the user to the second, which leaves the writing to the outside compiler.
constexpr std::string_view kWriteNothing[] = {"garmin-img", "cgpsmapper"};

// While it lives, the system stops every file at this size and raises a signal.
class file_size_limit_t {
public:
    file_size_limit_t(size_t size, sighandler_t handler) : handler_(std::signal(SIGXFSZ, handler)) {
        getrlimit(RLIMIT_FSIZE, &usual_);
        const rlimit limit{size, usual_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~file_size_limit_t() {
        setrlimit(RLIMIT_FSIZE, &usual_);
        std::signal(SIGXFSZ, handler_);
    }

private:
    sighandler_t handler_;
    rlimit usual_;
};

// One kind of save or export, into the folder given.
struct writer_t {
    std::string name;
    std::function<void(const temp_folder_t&)> write;
};

void SaveIn(const file_type_t& format, const temp_folder_t& folder, const std::string& stem) {
    g_TestHost.save_path = folder.Path(stem + "." + std::string(format.Extensions().front()));
    g_DocumentPath = folder.Path(stem + ".mp");
    if (format.in_menu)
        ExportDocument(format);
    else
        SaveDocument(format, *g_TestHost.save_path);
}

class FailedSaves : public testing::Test {
protected:
    using files_t = std::map<std::string, std::string>;

    void SetUp() override {
        ASSERT_TRUE(load_request_t({SamplePath("map/town.mp"), SamplePath("gpsdata/walk.gpx")}, true).Run());
        const float pixels_per_degree = 100 / std::max(g_Map.bbox.x1 - g_Map.bbox.x0, g_Map.bbox.y1 - g_Map.bbox.y0);
        g_ViewOffset = {};
        g_PixelsPerDegree = {pixels_per_degree, pixels_per_degree};
        g_FillOziExport = [](ozi_export_choices_t& choices) { choices.whole.area = g_Map.bbox; };
        g_FillImageExport = [this](image_export_choices_t& choices) {
            choices.area = g_Map.bbox;
            choices.write_calibration = true;
            choices.format = picture_format_;
            choices.image_path = WithExtension(choices.image_path, picture_format_->extension);
        };
    }

    // Each format of the table that writes; the raster export once more for each other kind of picture; the control
    // pairs of the transformation tool.
    std::vector<writer_t> Writers() {
        std::vector<writer_t> writers;
        for (const file_type_t& format : g_FileTypes) {
            if (format.saver && !std::ranges::count(kWriteNothing, format.id))
                writers.push_back({format.id, [this, saver = &format](const temp_folder_t& folder) {
                                       picture_format_ = &GetDefaultImageExporter();
                                       SaveIn(*saver, folder, stem_);
                                   }});
        }
        for (const image_format_t* picture : ImageExportFormats()) {
            if (picture != &GetDefaultImageExporter())
                writers.push_back({picture->extension, [this, picture](const temp_folder_t& folder) {
                                       picture_format_ = picture;
                                       SaveIn(*FindSaverById("raster-image"), folder, stem_);
                                   }});
        }
        writers.push_back({"trd", [this](const temp_folder_t& folder) {
                               control_pairs_t pairs;
                               pairs[0] = {true, {37.6f, 55.75f}, {37.61f, 55.76f}};
                               SaveTransformationData(folder.Path(stem_ + ".trd"), pairs);
                           }});
        return writers;
    }

    // Calls the check for each writer, in a folder where all that the writer writes exists already with other bytes.
    void ForEachWriter(const std::function<void()>& check) {
        for (const writer_t& writer : Writers()) {
            SCOPED_TRACE(writer.name);
            writer_ = &writer;
            folder_.emplace();
            Save();
            old_files_ = Files();
            ASSERT_FALSE(old_files_.empty()) << testing::PrintToString(g_TestHost.boxes);
            size_ = 0;
            for (auto& [path, bytes] : old_files_) {
                size_ = std::max(size_, bytes.size());
                bytes = kOldBytes;
                folder_->Write(fs::path(path).filename().string(), bytes);
            }
            check();
        }
    }

    void Save() const {
        g_TestHost.boxes.clear();
        g_MapModified = true;
        writer_->write(*folder_);
    }

    void ExpectReportedAndHarmless() const {
        EXPECT_EQ(Files(), old_files_);
        EXPECT_TRUE(g_MapModified);
        // Questions about overwriting may come before it.
        const std::string last_box = g_TestHost.boxes.empty() ? "" : g_TestHost.boxes.back();
        EXPECT_TRUE(last_box.starts_with("Can't ") || last_box.starts_with("File has been written partialy.") ||
                    last_box == "Error writing emf file!")
            << last_box;
    }

    files_t Files() const {
        files_t files;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_->Path()))
            files[entry.path()] = ReadTestFile(entry.path());
        return files;
    }

    std::string stem_ = "town";  // Of the names of the files written.
    const image_format_t* picture_format_ = &GetDefaultImageExporter();
    const writer_t* writer_ = nullptr;
    std::optional<temp_folder_t> folder_;
    files_t old_files_;
    size_t size_ = 0;  // Of the largest file that the writer writes.
};

TEST_F(FailedSaves, AFullDiskIsReportedAndLeavesTheOldFiles) {
    ForEachWriter([&] {
        for (const size_t room : {size_t{0}, size_ / 2, size_ - 1}) {
            SCOPED_TRACE(room);
            {
                const file_size_limit_t limit(room, SIG_IGN);
                Save();
            }
            ExpectReportedAndHarmless();
        }
    });
}

TEST_F(FailedSaves, ProtectedFilesAreReportedAndLeftAlone) {
    ForEachWriter([&] {
        for (const auto& [path, bytes] : old_files_)
            fs::permissions(path, fs::perms::owner_read);
        Save();
        ExpectReportedAndHarmless();
    });
}

// 128 Cyrillic letters take 256 bytes in UTF-8, one more than Linux allows in a name: each file is written whole
// beside its target, and cannot then be given its name. That is no full disk.
TEST_F(FailedSaves, ANameThatTheFileSystemRefusesIsReportedAsSuch) {
    stem_ = std::string(128, '\xE6');
    const std::string refused = "The file could not be written under the name\n";
    for (const writer_t& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        writer_ = &writer;
        folder_.emplace();
        Save();
        EXPECT_EQ(Files(), files_t{});
        EXPECT_TRUE(g_MapModified);
        ASSERT_FALSE(g_TestHost.boxes.empty());
        const std::string& box = g_TestHost.boxes.back();
        EXPECT_TRUE(box.starts_with(refused + folder_->Path(stem_) + ".") &&
                    box.ends_with(".\nThe old file is untouched."))
            << box;
    }
}

TEST_F(FailedSaves, DeathInMidSaveLeavesTheOldFilesAndItsTemporaryAndTheNextSaveWorks) {
    ForEachWriter([&] {
        const pid_t child = fork();
        if (child == 0) {
            const file_size_limit_t limit(size_ / 2, [](int) { raise(SIGKILL); });
            Save();
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        for (const auto& [path, bytes] : old_files_)
            EXPECT_EQ(ReadTestFile(path), bytes);
        files_t temporary = Files();
        std::erase_if(temporary, [&](const auto& file) { return old_files_.contains(file.first); });
        EXPECT_EQ(temporary.size(), 1u);

        Save();
        for (const auto& [path, bytes] : old_files_)
            EXPECT_NE(ReadTestFile(path), bytes);
        // Nothing in the killed save's temporary file tells that it is not another editor's, still being written.
        for (const auto& [path, bytes] : temporary)
            EXPECT_EQ(ReadTestFile(path), bytes);
    });
}

}  // namespace
