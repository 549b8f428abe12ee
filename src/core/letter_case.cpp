#include "core/letter_case.h"

#include <algorithm>

#include "platform/code_pages.h"

alphabet_t::alphabet_t(unsigned code_page) : code_page_(code_page) {
    for (size_t value = 0; value < single_bytes_.size(); ++value) {
        const std::string byte(1, static_cast<char>(value));
        const character_t character = Describe(byte);
        is_complete_[value] = character.length != 0;
        single_bytes_[value] = is_complete_[value] ? character : character_t{.upper = byte, .lower = byte};
    }
}

const character_t& alphabet_t::FirstOf(std::string_view text) {
    constexpr size_t kLongestCharacter = 3;
    const auto first = static_cast<unsigned char>(text.front());
    for (size_t length = 2; !is_complete_[first] && length <= std::min(kLongestCharacter, text.size()); ++length) {
        const std::string_view bytes = text.substr(0, length);
        auto known = sequences_.find(bytes);
        if (known == sequences_.end())
            known = sequences_.emplace(bytes, Describe(bytes)).first;
        if (known->second.length != 0)
            return known->second;
    }
    return single_bytes_[first];
}

character_t alphabet_t::Describe(std::string_view bytes) const {
    const std::u16string wide = ToUtf16(bytes, code_page_);
    if (wide.size() != 1 || FromUtf16(wide, code_page_) != bytes)
        return {.length = 0};
    const auto encode = [&](char16_t c) {
        const std::u16string other(1, c);
        const std::string encoded = FromUtf16(other, code_page_);
        return ToUtf16(encoded, code_page_) == other ? encoded : std::string(bytes);
    };
    return {bytes.size(), encode(ToUpperUtf16(wide[0])), encode(ToLowerUtf16(wide[0])), IsLetterUtf16(wide[0]),
            IsLetterOrDigitUtf16(wide[0])};
}
