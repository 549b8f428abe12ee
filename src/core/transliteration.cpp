#include "core/transliteration.h"

#include <vector>

#include "core/data_files.h"
#include "core/log.h"
#include "core/text_scan.h"

namespace {

constexpr std::string_view kMarker = ".TRANSLITERATION";

struct translit_rule_t {
    std::string from;
    std::string to;
};

// One word, and the rest of the line.
translit_rule_t ParseRule(std::string_view line) {
    SkipBlanks(line);
    const std::string_view from = SkipNonBlanks(line);
    return {std::string(from), std::string(Trim(line))};
}

uint16_t ParseLanguageId(std::string_view line) {
    const auto id = ParseUInt(Trim(line));
    if (!id)
        LogWarning("Can't parse value of .LANGID");
    return static_cast<uint16_t>(id.value_or(0));
}

}  // namespace

translit_table_t::translit_table_t(std::string_view text) {
    for (size_t byte = 1; byte < first_bytes_.size(); ++byte)
        first_bytes_[byte].output.push_back(static_cast<char>(byte));

    std::vector<translit_rule_t> tests;
    bool in_data = false;
    while (auto line = NextDataLine(text)) {
        if (in_data) {
            const translit_rule_t rule = ParseRule(*line);
            AddRule(rule.from, rule.to);
        } else if (SkipKeyword(*line, ".NAME")) {
            name = Trim(*line);
        } else if (SkipKeyword(*line, ".LANGID")) {
            langid = ParseLanguageId(*line);
        } else if (SkipKeyword(*line, ".TEST")) {
            tests.push_back(ParseRule(*line));
        } else if (MatchKeyword(*line, ".DATA")) {
            in_data = true;
        } else if (!MatchKeyword(*line, kMarker)) {
            LogWarning("Unknown definition.");
        }
    }

    for (const auto& [from, to] : tests) {
        if (const std::string result = Transliterate(from); result != to)
            LogWarning("From: '%s' To: '%s' Result: '%s'", from.c_str(), to.c_str(), result.c_str());
    }
}

void translit_table_t::AddRule(std::string_view from, std::string_view to) {
    first_byte_t& first = first_bytes_[static_cast<uint8_t>(from.front())];
    first.longest_rule = std::max(first.longest_rule, from.size());
    (from.size() == 1 ? first.output : sequences_[std::string(from)]) = to;
}

const std::string& translit_table_t::TakeReplacement(std::string_view& text) const {
    const first_byte_t& first = first_bytes_[static_cast<uint8_t>(text.front())];
    for (size_t length = std::min(first.longest_rule, text.size()); length > 1; --length) {
        // Only a single byte can be replaced by nothing.
        const auto rule = sequences_.find(text.substr(0, length));
        if (rule != sequences_.end() && !rule->second.empty()) {
            text.remove_prefix(length);
            return rule->second;
        }
    }
    text.remove_prefix(1);
    return first.output;
}

std::string translit_table_t::Transliterate(std::string_view text) const {
    std::string result;
    while (!text.empty())
        result += TakeReplacement(text);
    return result;
}

std::span<const translit_table_t> LoadTranslitTables() {
    static const std::vector<translit_table_t> tables = [] {
        std::vector<translit_table_t> loaded;
        for (const data_file_t& file : ReadDataFiles(kMarker))
            loaded.emplace_back(file.text);
        return loaded;
    }();
    return tables;
}
