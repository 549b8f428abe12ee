// The libFuzzer program over the table of hostile inputs. Beside libFuzzer's own arguments it takes one of
//   --reader=NAME    the reader to fuzz
//   --seeds=FOLDER   only write each reader's samples to FOLDER/NAME
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "core/text_scan.h"
#include "core/types/type_set.h"
#include "support/fresh_engine.h"
#include "support/hostile_inputs.h"

namespace {

const hostile_input_t* g_Input = nullptr;

void WriteSeeds(const std::filesystem::path& folder) {
    int number = 0;
    for (const hostile_input_t& input : HostileInputs()) {
        std::filesystem::create_directories(folder / input.reader);
        std::ofstream(folder / input.reader / ("sample-" + std::to_string(++number))) << input.Sample();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // A failed expectation of the shared test code is a finding too.
    GTEST_FLAG_SET(throw_on_failure, true);
    InitTypeSets();
    ResetEngine();
    for (std::string_view argument : std::span(*argv, *argc)) {
        if (SkipKeyword(argument, "--seeds=")) {
            WriteSeeds(argument);
            std::exit(EXIT_SUCCESS);
        }
        if (SkipKeyword(argument, "--reader="))
            g_Input = FindHostileInput(argument);
    }
    if (!g_Input) {
        std::cerr << "--reader= must name a reader of tests/support/hostile_inputs.cpp.\n";
        std::exit(EXIT_FAILURE);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
    g_Input->Feed({data, size});
    return 0;
}
