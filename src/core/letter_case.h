// The letters of a code page, which may take several bytes each, and their other case.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

struct character_t {
    size_t length = 1;
    // The character itself where it has no other case, or the code page lacks that.
    std::string upper;
    std::string lower;
    bool letter = false;
    bool letter_or_digit = false;
};

class alphabet_t {
public:
    explicit alphabet_t(unsigned code_page);

    // The first character of a text that is not empty. A byte that starts none counts as one that is no letter.
    const character_t& FirstOf(std::string_view text);

private:
    // A length of 0 when the bytes are not exactly one character.
    character_t Describe(std::string_view bytes) const;

    unsigned code_page_;
    std::array<character_t, 256> single_bytes_;
    std::array<bool, 256> is_complete_{};
    std::map<std::string, character_t, std::less<>> sequences_;  // Those met so far.
};
