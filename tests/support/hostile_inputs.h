// The table of all that reads outside bytes, with sound samples to damage. The tests damage them at random, the fuzzer
// by what it learns of the code.
#pragma once

#include <span>
#include <string>
#include <string_view>

// One sample of a reader, which may have several.
struct hostile_input_t {
    const char* reader;
    bool (*read)(const hostile_input_t&, std::string_view bytes);
    const char* file = "";                                   // The sample in tests/data,
    std::string (*build)(const hostile_input_t&) = nullptr;  // unless it is built in memory.

    std::string Sample() const;
    // Gives a fresh engine the bytes in place of the sample, and answers whether they were accepted.
    bool Feed(std::string_view bytes) const;
};

std::span<const hostile_input_t> HostileInputs();
// The reader's first row; null for an unknown name.
const hostile_input_t* FindHostileInput(std::string_view reader);
