// The user's language. Languages go by the identifiers of Windows: 0x0419 is Russian.
#pragma once

#include <cstdint>
#include <string>

// The language without its regional variant.
constexpr uint32_t PrimaryLanguage(uint32_t language) {
    return language & 0x3FF;
}

uint32_t UserLanguage();
// The system's name for a language; empty when it has none.
std::string LanguageName(uint32_t language);
