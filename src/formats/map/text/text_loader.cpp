#include "formats/map/text/text_loader.h"

#include <algorithm>

#include "formats/map/text/attachment_reader.h"
#include "formats/map/text/header_reader.h"
#include "formats/map/text/object_reader.h"
#include "formats/map/text/text_format.h"

namespace {

constexpr size_t kProbeBytes = 65536;
constexpr int kProbeLines = 1001;
constexpr unsigned kSectionsPerProgressStep = 256;

constexpr std::string_view kHeaderLine = "[IMG ID]";
constexpr std::string_view kClosingLine = "[END";

enum class section_t {
    kStartOfFile,
    kNone,
    kHeader,
    kObject,
    kVerbatim,
    kCountries,
    kRegions,
    kCities,
    kZipCodes,
    kHighways,
    kRestrict,
};

struct object_section_t {
    std::string_view name;
    rgn_kind_t kind;
    bool poi_dialect;
    bool city = false;
};

constexpr object_section_t kObjectSections[] = {
    {"[POI]", kPoint, true},      {"[POLYLINE]", kPolyline, true},  {"[POLYGON]", kPolygon, true},
    {"[RGN10]", kPoint, false},   {"[RGN20]", kPoint, false, true}, {"[RGN40]", kPolyline, false},
    {"[RGN80]", kPolygon, false},
};

struct other_section_t {
    std::string_view name;
    section_t section;
    const char* warning = nullptr;
};

constexpr other_section_t kOtherSections[] = {
    {kHeaderLine, section_t::kHeader},
    {"[Countries]", section_t::kCountries},
    {"[Regions]", section_t::kRegions},
    {"[Cities]", section_t::kCities},
    {"[ZipCodes]", section_t::kZipCodes},
    {"[Highways]", section_t::kHighways},
    {"[Restrict]", section_t::kRestrict},
    {"[PLT]", section_t::kVerbatim, "[PLT] section is not supported."},
    {"[WPT]", section_t::kVerbatim, "[WPT] section is not supported."},
    {"[SHP]", section_t::kVerbatim, "[SHP] section is not supported."},
    {"[DBX]", section_t::kVerbatim, "[DBX] section is not supported."},
    {"[BACKGROUND]", section_t::kVerbatim, "[BACKGROUND] section is not supported."},
    {"[DEFINITIONS]", section_t::kVerbatim, "[DEFINITIONS] section is not supported."},
    {"[FILE]", section_t::kVerbatim, "[FILE] section is not supported."},
    {"[DICTIONARY]", section_t::kVerbatim, "[DICTIONARY] section is not supported."},
    {"[MAP]", section_t::kVerbatim, "[MAP] section is not supported."},
};

template <typename Section, size_t kCount>
const Section* FindSection(const Section (&sections)[kCount], const text_line_t& line) {
    const Section* found =
        std::ranges::find_if(sections, [&](const Section& section) { return line.Is(section.name); });
    return found != std::end(sections) ? found : nullptr;
}

// One load. It follows the file's sections, and hands their key lines to the reader of each kind.
class CSectionReader {
public:
    CSectionReader(std::string_view data, file_ref_t& source, map_t& map) : data_(data), source_(source), map_(map) {}

    void ParseLine(const text_line_t& line);
    void Finish();

private:
    bool InSection() const { return section_ != section_t::kStartOfFile && section_ != section_t::kNone; }
    void ParseComment(const text_line_t& line);
    void ParseKey(const text_line_t& line);
    void ParseSectionLine(const text_line_t& line);
    void OpenSection(const text_line_t& line);
    void OpenObject(const text_line_t& line, const object_section_t& section);
    void CloseSection(int32_t end);
    std::string KeptText(int32_t begin, int32_t end) const {
        return WithoutAttachmentLines(data_.substr(begin, end - begin));
    }

    const std::string_view data_;
    file_ref_t& source_;
    map_t& map_;
    map_t attached_;  // Joins the map last: it is in WGS 84 already, and has its own numbers for roads and addresses.

    CRealReader reals_;
    CHeaderReader header_{map_, reals_};
    CAddressReader addresses_{map_};
    CRoutingReader routing_{map_};
    CObjectReader objects_{map_, reals_, addresses_, routing_};

    section_t section_ = section_t::kStartOfFile;
    bool header_seen_ = false;
    unsigned section_count_ = 0;
    int32_t section_start_ = 0;             // The end of the section before.
    std::optional<int32_t> comment_start_;  // The first comment line since then.
};

void CSectionReader::ParseLine(const text_line_t& line) {
    switch (line.text.front()) {
        case ' ':
        case '\t': return LogWarningAt(line.offset, "Line begins with white space. It will be ignored.");
        case '\r':
        case '\n': return;
        case ';': return ParseComment(line);
        case '[': return ParseSectionLine(line);
        default: return ParseKey(line);
    }
}

void CSectionReader::ParseComment(const text_line_t& line) {
    if (IsAttachmentLine(line.text))
        LoadAttachment(line, attached_);
    else if (!comment_start_ && !line.Is(";@"))
        comment_start_ = line.offset;
}

void CSectionReader::ParseKey(const text_line_t& line) {
    switch (section_) {
        case section_t::kObject: return objects_.ReadKey(line);
        case section_t::kHeader: return header_.ReadKey(line);
        case section_t::kCountries: return addresses_.ReadCountriesKey(line);
        case section_t::kRegions: return addresses_.ReadRegionsKey(line);
        case section_t::kCities: return addresses_.ReadCitiesKey(line);
        case section_t::kZipCodes: return addresses_.ReadZipCodesKey(line);
        case section_t::kHighways: return addresses_.ReadHighwaysKey(line);
        case section_t::kRestrict: return routing_.ReadRestrictKey(line);
        case section_t::kNone:
            return LogWarningAt(line.offset, "Some text is out of section: '%s'.", line.Quoted().c_str());
        case section_t::kStartOfFile:
        case section_t::kVerbatim: return;
    }
}

void CSectionReader::ParseSectionLine(const text_line_t& line) {
    if (line.Is(kClosingLine)) {
        if (!InSection())
            LogWarningAt(line.offset, "[END] has no matching section.");
        return CloseSection(line.EndOffset());
    }
    if (InSection()) {
        LogWarningAt(line.offset, "Previous section has no closing [END].");
        CloseSection(line.offset);
    }
    if (++section_count_ % kSectionsPerProgressStep == kSectionsPerProgressStep - 1)
        kLoaderProgress.Report(line.offset, data_.size());
    OpenSection(line);
}

void CSectionReader::OpenSection(const text_line_t& line) {
    if (const object_section_t* object = FindSection(kObjectSections, line))
        return OpenObject(line, *object);
    const other_section_t* other = FindSection(kOtherSections, line);
    section_ = other ? other->section : section_t::kVerbatim;
    if (!other)
        LogWarningAt(line.offset, "Unknown section type: '%s'.", line.Quoted().c_str());
    else if (other->warning)
        LogWarningAt(line.offset, other->warning);
    else if (section_ == section_t::kRestrict)
        routing_.OpenRestrictSection(line.offset);
    else if (section_ == section_t::kHeader && std::exchange(header_seen_, true))
        LogWarningAt(line.offset, "[IMG ID] section is already defined.");
}

void CSectionReader::OpenObject(const text_line_t& line, const object_section_t& section) {
    if (!header_seen_)
        LogWarningAt(line.offset, "[IMG ID] section should be defined first.");
    section_ = section_t::kObject;
    g_TxtPoiSections = section.poi_dialect;
    rgn_t& object = objects_.NewObject(section.kind, section.city);
    object.source_file = &source_;
    object.source_line = line.number;
    object.source_start = comment_start_.value_or(line.offset);
    if (comment_start_)
        object.comment = KeptText(*comment_start_, line.offset);
}

void CSectionReader::CloseSection(int32_t end) {
    if (section_ == section_t::kObject)
        objects_.FinishObject(end, header_.DefaultAddress());
    else if (section_ == section_t::kHeader)
        map_.header_end = end;
    else if (section_ == section_t::kVerbatim)
        map_.raw_sections.emplace_back(KeptText(section_start_, end));
    section_ = section_t::kNone;
    section_start_ = end;
    comment_start_.reset();
}

void CSectionReader::Finish() {
    if (section_ != section_t::kNone) {
        const auto end = static_cast<int32_t>(data_.size());
        LogWarningAt(end - 1, "Section is not closed with [END].");
        CloseSection(end);
    }
    if (!header_seen_)
        LogWarning("No [IMG ID] section found.");

    int precision = reals_.Decimals() != 0 ? reals_.Decimals() : kDefaultDecimals;
    // Few decimals are enough for the points as the file gave them, but not for shifted ones, nor for another map's:
    // of the attached objects only the GPS items stay in their own files.
    if (header_.ShiftToWgs84())
        precision = std::max(precision, kDefaultDecimals);
    attached_.ForEachLiveObject([&](const rgn_t& object) {
        if (!object.IsGpsItem())
            precision = std::max(precision, attached_.precision);
    });
    map_.Merge(attached_);
    SetProgress(kLoaderProgress.to);
    map_.precision = precision;
    routing_.BindRestrictions();
}

}  // namespace

bool CTxtLoader::Probe(std::string_view data) const {
    if (!CheckTextEncoding(data, /*quiet=*/true))
        return false;
    std::string_view rest = data.substr(0, kProbeBytes);
    bool in_header = false;
    for (int count = 0; count < kProbeLines && !rest.empty() && !g_CancelFlag; ++count) {
        const std::string_view line = NextLine(rest);
        if (in_header && line.starts_with('['))
            return MatchKeyword(line, kClosingLine);
        in_header |= MatchKeyword(line, kHeaderLine);
    }
    return false;
}

load_result_t CTxtLoader::Load(std::string_view data, const std::string& path, map_t& map) {
    if (!CheckTextEncoding(data, /*quiet=*/false))
        return load_result_t::kFailed;
    // Places in a file are kept in 32 bits.
    if (data.size() > INT32_MAX) {
        LogWarning("Can't read file '%s'.", path.c_str());
        return load_result_t::kFailed;
    }
    map.type_set = &g_GarminTypeSet;
    map.header.LblCoding = kLabelCoding6Bit;
    SetProgress(kLoaderProgress.from);

    CSectionReader reader(data, map.source_files.emplace_back(path, /*is_referenced=*/false), map);
    text_line_t line;
    for (std::string_view rest = data; !rest.empty();) {
        line = {NextLine(rest), line.EndOffset(), line.number + 1};
        reader.ParseLine(line);
        if (g_CancelFlag)
            return load_result_t::kInterrupted;
    }
    reader.Finish();
    return load_result_t::kLoaded;
}
