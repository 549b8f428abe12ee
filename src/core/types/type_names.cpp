#include "core/types/type_names.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "core/host.h"
#include "core/log.h"
#include "core/text_scan.h"
#include "core/types/type_set.h"
#include "platform/language.h"

namespace {

constexpr std::string_view kFileMarker = ".IMGTYPES";
constexpr std::string_view kKindKeywords[kKindCount] = {".POINT", ".POLYLINE", ".POLYGON"};

// Nothing without digits or beyond 32 bits: a number that wrapped around would name some other type.
std::optional<uint32_t> ParseTypeCode(std::string_view& text) {
    const int base = SkipKeyword(text, "0x") ? 16 : 10;
    uint32_t code = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code, base);
    text.remove_prefix(end - text.data());
    return error == std::errc() ? std::optional(code) : std::nullopt;
}

// Null for the Null set, which has no types to name.
type_set_t* FindSetWithTypes(std::string_view name) {
    const type_set_t* set = &FindTypeSet(Trim(name));
    return set == &g_NullTypeSet ? nullptr : *std::ranges::find(g_TypeSets, set);
}

// The functions that read a line return false when it ends the file.
class CTypeNameReader {
public:
    explicit CTypeNameReader(const char* path) : path_(path) {}

    bool ReadLine(std::string_view line) { return line.front() == '.' ? ReadDefinition(line) : ReadType(line); }

    void InheritNames() const {
        if (!set_ || !extended_)
            return;
        for (rgn_type_t& type : set_->types) {
            const rgn_type_t& source = extended_->FindType(type.code, type.kind);
            if (!source.generic && type.local_name.empty())
                type.local_name = source.local_name;
        }
    }

private:
    bool ReadDefinition(std::string_view line) {
        if (SkipKeyword(line, ".TYPESET")) {
            set_ = FindSetWithTypes(line);
            if (!set_)
                LogWarning("Unexpected value of .TYPESET in %s", path_);
            return set_;
        }
        if (SkipKeyword(line, ".EXTENDS")) {
            extended_ = FindSetWithTypes(line);
            if (!extended_)
                LogWarning("Unexpected value of .EXTENDS in %s", path_);
            return extended_;
        }
        if (SkipKeyword(line, ".LANGID"))
            return ReadLanguage(Trim(line));
        if (SkipKeyword(line, ".UNKNOWN"))
            (set_ ? *set_ : g_NullTypeSet).types.front().local_name = Trim(line);
        else if (!ReadKind(line) && !MatchKeyword(line, kFileMarker))
            LogWarning("Unknown definition in %s", path_);
        return true;
    }

    bool ReadKind(std::string_view line) {
        for (const rgn_kind_t& kind : kAllKinds) {
            if (MatchKeyword(line, kKindKeywords[kind])) {
                kind_ = &kind;
                return true;
            }
        }
        return false;
    }

    bool ReadLanguage(std::string_view value) {
        if (has_language_)
            LogWarning("Duplicated .LANGID in %s", path_);
        const std::optional<uint32_t> language = ParseUInt(value);
        if (!language) {
            LogWarning("Can't parse value of .LANGID in %s", path_);
            return false;
        }
        if (PrimaryLanguage(*language) != PrimaryLanguage(UserLanguage()))
            return false;
        g_TypeNamesLanguage = LanguageName(*language);
        has_language_ = true;
        return true;
    }

    bool ReadType(std::string_view line) {
        if (!set_) {
            LogWarning("Missed '.TYPESET' keyword in %s", path_);
            return false;
        }
        if (!has_language_) {
            LogWarning("Missed '.LANGID' keyword in %s", path_);
            return false;
        }
        SkipBlanks(line);
        const std::optional<uint32_t> code = ParseTypeCode(line);
        const bool searchable = kind_ && code && *code <= UINT16_MAX;
        const rgn_type_t& type = searchable ? set_->FindType(static_cast<uint16_t>(*code), *kind_) : set_->Generic();

        const char* kind_name = kind_ ? g_TypeKindNames[*kind_] : "?";
        const unsigned shown = code.value_or(0);
        if (type.generic) {
            LogWarning("Unknown type %s 0x%X (%d) in %s.", kind_name, shown, static_cast<int>(shown), path_);
            return true;
        }
        if (!type.local_name.empty())
            LogWarning("Duplicated type %s 0x%X (%d) in %s.", kind_name, shown, static_cast<int>(shown), path_);
        set_->types[type.index].local_name = Trim(line);
        return true;
    }

    const char* path_;
    type_set_t* set_ = nullptr;
    const type_set_t* extended_ = nullptr;
    const rgn_kind_t* kind_ = nullptr;
    bool has_language_ = false;
};

}  // namespace

void ReadTypeNameFile(const data_file_t& file) {
    std::string_view text = file.text;
    if (!MatchKeyword(text, kFileMarker))
        return;
    CTypeNameReader reader(file.path.c_str());
    while (const std::optional<std::string_view> line = NextDataLine(text)) {
        if (!reader.ReadLine(*line))
            return;
    }
    reader.InheritNames();
    g_HaveTypeNames = true;
}

void LoadTypeNameFiles() {
    const std::vector<data_file_t> files = ReadDataFiles(kFileMarker);
    for (const data_file_t& file : files)
        ReadTypeNameFile(file);
    if (!files.empty() && !IsLogEmpty())
        ShowLogDialog();
}
