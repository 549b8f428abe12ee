#include "shell/languages.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <vector>

#include "core/host.h"
#include "core/paths.h"
#include "core/program_folder.h"
#include "core/text_scan.h"
#include "platform/files.h"
#include "platform/language.h"
#include "platform/settings.h"
#include "platform/win/handle.h"

namespace {

constexpr LANGID kRussian = MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT);
constexpr LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT);
constexpr size_t kMaxNameLength = 32;
constexpr int kMaxStringLength = 255;

struct language_t {
    LANGID id;
    std::string name;
    std::string path;  // Empty for the built-in language.
    // Kept until the program ends: the sheet in which the user changes the language still loads its pages from it.
    module_t library;
};

std::vector<language_t> g_Languages;
int g_CurrentLanguage = 0;
std::atomic<HINSTANCE> g_LangInstance = nullptr;  // Null while the executable serves.

std::mutex g_StringCacheLock;
std::map<int, std::string> g_StringCache;

std::string SystemLanguageName(LANGID id, std::string fallback) {
    const std::string name = LanguageName(id);
    return name.empty() ? fallback : name.substr(0, kMaxNameLength);
}

std::string LoadText(HINSTANCE module, int id) {
    char text[kMaxStringLength + 1];
    return std::string(text, LoadStringA(module, id, text, sizeof text));
}

}  // namespace

void LoadLanguages() {
    g_Languages.push_back({kRussian, SystemLanguageName(kRussian, "Русский")});
    const std::optional<std::string> folder = ProgramFolder();
    for (const std::string& path : folder ? ListFiles(*folder, "rll") : std::vector<std::string>()) {
        const auto number = ParseHex(PathFileName(path));
        const auto id = static_cast<LANGID>(number.value_or(kRussian));
        if (id != kRussian)
            g_Languages.push_back({id, SystemLanguageName(id, Format("%04x", id)), path});
    }
    const auto stored = std::ranges::find(g_Languages, ReadSettingInt("Language", kEnglish), &language_t::id);
    if (stored != g_Languages.end())
        SelectLanguage(static_cast<int>(stored - g_Languages.begin()));
}

void SelectLanguage(int index) {
    if (index == g_CurrentLanguage)
        return;
    language_t& language = g_Languages.at(index);
    g_CurrentLanguage = index;
    WriteSettingInt("Language", language.id);
    // As data, a library serves the 32-bit and the 64-bit program alike.
    if (!language.path.empty() && !language.library)
        language.library = module_t(LoadLibraryExA(language.path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    g_LangInstance = language.library;
}

int GetCurrentLanguage() {
    return g_CurrentLanguage;
}

int GetLanguageCount() {
    return static_cast<int>(g_Languages.size());
}

const std::string& GetLanguageName(int index) {
    return g_Languages.at(index).name;
}

HINSTANCE LangModuleOf(const char* type, int id) {
    const HINSTANCE library = g_LangInstance;
    return library && FindResourceA(library, MAKEINTRESOURCEA(id), type) ? library : GetModuleHandleA(nullptr);
}

HMENU LangLoadMenu(int id) {
    return LoadMenuA(LangModuleOf(RT_MENU, id), MAKEINTRESOURCEA(id));
}

const char* GetResString(int id) {
    const std::lock_guard lock(g_StringCacheLock);
    if (const auto cached = g_StringCache.find(id); cached != g_StringCache.end())
        return cached->second.c_str();
    std::string text = g_LangInstance ? LoadText(g_LangInstance, id) : "";
    if (text.empty())
        text = LoadText(GetModuleHandleA(nullptr), id);
    return text.empty() ? "" : g_StringCache.emplace(id, std::move(text)).first->second.c_str();
}
