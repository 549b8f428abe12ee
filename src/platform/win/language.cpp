#include "platform/language.h"

#include <windows.h>

#include <iterator>

uint32_t UserLanguage() {
    return GetUserDefaultLangID();
}

std::string LanguageName(uint32_t language) {
    char name[128];
    return GetLocaleInfoA(MAKELCID(language, SORT_DEFAULT), LOCALE_SLANGUAGE, name, std::size(name)) ? name : "";
}
