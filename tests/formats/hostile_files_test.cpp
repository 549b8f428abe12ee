// Every reader gets damaged input. It may refuse it, but under the sanitizers it must neither crash nor hang.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "formats/map/file_types.h"
#include "support/hostile_inputs.h"
#include "support/test_files.h"

void PrintTo(const hostile_input_t& input, std::ostream* out) {
    *out << input.reader << ' ' << input.file;
}

namespace {

constexpr size_t kTruncations = 100;
constexpr size_t kMutants = 400;
// A large sample gets fewer.
constexpr size_t kMaxMutatedBytes = 100'000'000;
constexpr size_t kMaxMutations = 8;
constexpr size_t kMaxPiece = 64;

void Mutate(std::string& bytes, std::mt19937& random) {
    // The extremes of binary and of written numbers.
    static const std::string kExtremes[] = {
        std::string(4, '\0'), "\xFF\xFF\xFF\xFF", "\xFF\xFF\xFF\x7F",   "0",
        "2147483647",         "4294967295",       std::string(30, '9'), std::string(50, '9'),
    };
    // Some files are mostly zeros that nothing reads: the damage goes to a place near other bytes.
    const size_t near = bytes.find_first_not_of('\0', random() % bytes.size());
    const size_t at = std::min(near == bytes.npos ? 0 : near + random() % 8, bytes.size() - 1);
    const size_t length = 1 + random() % kMaxPiece;
    const std::string& extreme = kExtremes[random() % std::size(kExtremes)];
    switch (random() % 6) {
        case 0: bytes[at] = static_cast<char>(random()); break;
        case 1: bytes[at] ^= static_cast<char>(1 << random() % 8); break;
        case 2: bytes.replace(at, extreme.size(), extreme); break;
        case 3: bytes.insert(at, extreme); break;
        case 4: bytes.erase(at + 1, length); break;
        case 5: bytes.insert(at, bytes.substr(random() % bytes.size(), length)); break;
    }
}

class HostileFiles : public testing::TestWithParam<hostile_input_t> {};

TEST_P(HostileFiles, DoNoHarm) {
    const hostile_input_t& input = GetParam();
    const std::string sample = input.Sample();
    ASSERT_TRUE(input.Feed(sample));

    std::mt19937 random(1);
    for (size_t i = 0; i < kTruncations; ++i)
        input.Feed(std::string_view(sample).substr(0, i * sample.size() / kTruncations));
    for (size_t i = 0; i < std::min(kMutants, kMaxMutatedBytes / sample.size()); ++i) {
        std::string mutant = sample;
        for (size_t count = 1 + random() % kMaxMutations; count > 0; --count)
            Mutate(mutant, random);
        input.Feed(mutant);
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, HostileFiles, testing::ValuesIn(HostileInputs().begin(), HostileInputs().end()));

TEST(HostileFindings, DoNoMoreHarm) {
    for (const auto& folder : std::filesystem::directory_iterator(SamplePath("hostile"))) {
        if (!folder.is_directory())
            continue;
        const hostile_input_t* input = FindHostileInput(folder.path().filename().string());
        ASSERT_TRUE(input) << folder.path();
        for (const auto& file : std::filesystem::directory_iterator(folder))
            input->Feed(ReadTestFile(file.path().string()));
    }
}

TEST(HostileFileTable, HasEveryLoader) {
    for (const file_type_t& type : g_FileTypes) {
        // A height tile has no structure to damage: any bytes of its one size are heights.
        const bool has_structure = std::string_view(type.id) != "srtm-hgt";
        EXPECT_TRUE(!type.loader || !has_structure || FindHostileInput(type.id)) << type.id;
    }
}

}  // namespace
