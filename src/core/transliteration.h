// Tables that rewrite labels in another alphabet. They are data files beside the executable; data/translit-ru.dat
// shows the grammar.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

class translit_table_t {
public:
    // Faults in the file's text, and those of its own tests that fail, are logged; the table is usable all the same.
    explicit translit_table_t(std::string_view text);

    // At each position the longest sequence that has a rule is replaced. Other bytes stay, except NUL.
    std::string Transliterate(std::string_view text) const;

    std::string name = "Unknown";
    uint16_t langid = 0;  // The Windows identifier of the language.

private:
    struct first_byte_t {
        std::string output;       // For the byte alone; empty to drop it.
        size_t longest_rule = 1;  // No sequence that starts with it is longer.
    };

    void AddRule(std::string_view from, std::string_view to);
    // Consumes the sequence at the start of the text.
    const std::string& TakeReplacement(std::string_view& text) const;

    std::array<first_byte_t, 256> first_bytes_;
    std::map<std::string, std::string, std::less<>> sequences_;  // Of two bytes or more.
};

// The first call reads the folder; the tables are in the order of the file system.
std::span<const translit_table_t> LoadTranslitTables();
