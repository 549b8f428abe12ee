#include "formats/map/text/header_reader.h"

#include "core/types/type_set.h"

namespace {

constexpr uint32_t kMinLevelCount = 2;
constexpr uint32_t kGarminBits = 24;
constexpr uint32_t kMaxBits = 32;
constexpr uint32_t kMaxZoom = 8;
constexpr uint32_t kMaxRgnLimit = 1024;

constexpr struct {
    std::string_view key;
    bool map_header_t::*flag;
} kFlagKeys[] = {
    {"Transparent=", &map_header_t::Transparent},
    {"POIIndex=", &map_header_t::POIIndex},
    {"POINumberFirst=", &map_header_t::POINumberFirst},
    {"POIZipFirst=", &map_header_t::POIZipFirst},
    {"MG=", &map_header_t::MG},
    {"Numbering=", &map_header_t::Numbering},
    {"Routing=", &map_header_t::Routing},
};

// The index of a key that is the word and a number; nothing for another key.
std::optional<int> NumberedKey(const text_line_t& line, std::string_view word) {
    if (!line.Is(word) || line.After(word).empty() || !IsDigit(line.After(word).front()))
        return std::nullopt;
    return ParseLevelIndex(line.After(word));
}

}  // namespace

void CHeaderReader::ReadKey(const text_line_t& line) {
    map_.no_header = false;
    if (ReadDescriptionKey(line) || ReadLevelKey(line) || ReadCompilerKey(line) || ReadCodingKey(line) ||
        ReadDatumKey(line))
        return;
    header_.other_keys[TrimRight(line.text.substr(0, line.text.find('=')))] = line.Text();
}

bool CHeaderReader::ReadDescriptionKey(const text_line_t& line) {
    if (line.Is("ID=")) {
        header_.ID = line.Text();
    } else if (line.Is("Name=")) {
        header_.Name = line.Text();
    } else if (line.Is("Copyright=")) {
        header_.Copyright = line.Text();
    } else if (line.Is("TypeSet=")) {
        map_.type_set = &FindTypeSet(line.Text());
        if (map_.type_set == &g_NullTypeSet)
            LogWarningAt(line.offset, "Unknown type set.");
    } else if (line.Is("Elevation=")) {
        if (MatchKeyword(line.Value(), "M"))
            header_.Elevation = kMetres;
        else if (!MatchKeyword(line.Value(), "F"))
            LogWarningAt(line.offset, "Unknown units for elevation are defined. Feets will be assumed.");
    } else if (line.Is("DefaultCityCountry=")) {
        default_address_.country = line.Text();
    } else if (line.Is("DefaultRegionCountry=")) {
        default_address_.region = line.Text();
    } else if (line.Is("DefaultCityName=")) {
        default_address_.city = line.Text();
    } else {
        return false;
    }
    return true;
}

bool CHeaderReader::ReadLevelKey(const text_line_t& line) {
    if (line.Is("Levels="))
        ReadLevelCount(line);
    else if (const auto level = NumberedKey(line, "Level"))
        ReadLevelBits(line, *level);
    else if (const auto range = NumberedKey(line, "LevelRange"))
        ReadLevelRange(line, *range);
    else if (line.Is("Zoom"))
        ReadZoom(line, ParseLevelIndex(line.After("Zoom")));
    else
        return false;
    return true;
}

void CHeaderReader::ReadLevelCount(const text_line_t& line) {
    uint32_t count = line.Unsigned().value_or(0);
    if (count > kMaxLevelCount) {
        LogWarningAt(line.offset, "Value of 'Levels' is too large. Reset to 10.");
        count = kMaxLevelCount;
    } else if (count < kMinLevelCount) {
        LogWarningAt(line.offset, "Value of 'Levels' is unexpected. Should be at least 2.");
    }
    map_.levels.clear();
    map_.zooms.clear();
    for (uint32_t level = 0; level < count; ++level) {
        const auto bits = static_cast<uint8_t>(kGarminBits - level);
        map_.levels.push_back({bits, bits});
        map_.zooms.push_back(static_cast<int32_t>(level));
    }
}

bool CHeaderReader::AreBitsUsable(uint32_t bits) const {
    return bits != 0 && bits <= (map_.type_set == &g_GarminTypeSet ? kGarminBits : kMaxBits);
}

void CHeaderReader::ReadLevelBits(const text_line_t& line, int index) {
    if (!IsLevelIndex(index, map_.levels.size()))
        return LogWarningAt(line.offset, "Level%d is discarded. Please check Levels definition.", index);
    const uint32_t bits = line.Unsigned().value_or(0);
    if (!AreBitsUsable(bits))
        LogWarningAt(line.offset, "Level%d has incorrect value %d.", index, static_cast<int>(bits));
    map_.levels[index] = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits)};
}

void CHeaderReader::ReadLevelRange(const text_line_t& line, int index) {
    if (!IsLevelIndex(index, map_.levels.size()))
        return LogWarningAt(line.offset, "LevelRange%d is discarded. Please check Levels definition.", index);
    const uint32_t bits = line.Unsigned().value_or(0);
    if (!AreBitsUsable(bits))
        LogWarningAt(line.offset, "LevelRange%d has incorrect value %d.", index, static_cast<int>(bits));
    map_.levels[index].range_bits = static_cast<uint8_t>(bits);
}

void CHeaderReader::ReadZoom(const text_line_t& line, int index) {
    if (!IsLevelIndex(index, map_.zooms.size()))
        return LogWarningAt(line.offset, "Zoom%d is discarded. Please check Levels definition.", index);
    const uint32_t zoom = line.Unsigned().value_or(0);
    if (zoom > kMaxZoom)
        LogWarningAt(line.offset, "Zoom%d has incorrect value %d. Reset to 8.", index, static_cast<int>(zoom));
    map_.zooms[index] = static_cast<int32_t>(std::min(zoom, kMaxZoom));
}

bool CHeaderReader::ReadCompilerKey(const text_line_t& line) {
    for (const auto& [key, flag] : kFlagKeys) {
        if (line.Is(key)) {
            header_.*flag = line.Flag();
            return true;
        }
    }
    if (line.Is("Preprocess=")) {
        ReadPreprocess(line);
    } else if (line.Is("TreSize=")) {
        header_.TreSize = static_cast<int32_t>(line.Unsigned().value_or(0));
    } else if (line.Is("TreMargin=")) {
        std::string_view value = line.Value();
        if (const std::optional<float> margin = reals_.ParseReal(value))
            header_.TreMargin = *margin;
        else
            LogWarningAt(line.offset, "'TreMargin' value should be a real number.");
    } else if (line.Is("RgnLimit=")) {
        const uint32_t limit = line.Unsigned().value_or(0);
        if (limit > kMaxRgnLimit)
            LogWarningAt(line.offset, "RgnLimit is too large. Should be < 1024.");
        header_.RgnLimit = static_cast<int32_t>(std::min(limit, kMaxRgnLimit));
    } else {
        return false;
    }
    return true;
}

void CHeaderReader::ReadPreprocess(const text_line_t& line) {
    const std::string_view value = line.Value();
    header_.Preprocess = preprocess_t::kFull;
    if (value.starts_with('G'))
        header_.Preprocess = preprocess_t::kGeneralize;
    else if (value.starts_with('N'))
        header_.Preprocess = preprocess_t::kNone;
    else if (!value.starts_with('F'))
        LogWarningAt(line.offset, "Unexpected value of 'Preprocess'. It will be treated as full preprocessing.");
}

bool CHeaderReader::ReadCodingKey(const text_line_t& line) {
    const uint32_t value = line.Unsigned().value_or(0);
    if (line.Is("CodePage=")) {
        header_.CodePage = static_cast<uint16_t>(value);
        if (header_.CodePage != 0 && header_.LblCoding == kLabelCoding6Bit)
            header_.LblCoding = kLabelCoding8Bit;
    } else if (line.Is("LblCoding=")) {
        if (value == kLabelCoding6Bit || value == kLabelCoding8Bit || value == kLabelCodingMultiByte)
            header_.LblCoding = static_cast<int32_t>(value);
        else
            LogWarningAt(line.offset, "Unexpected value of LblCoding. Should be 6, 9 or 10.");
    } else {
        return false;
    }
    return true;
}

// A datum that we cannot apply is left to the other keys, so that the saved file still says what its points mean.
bool CHeaderReader::ReadDatumKey(const text_line_t& line) {
    if (!line.Is("Datum="))
        return false;
    std::string_view value = line.Value();
    if (MatchKeyword(value, "W84"))
        return true;
    if (!SkipKeyword(value, "Custom:"))
        LogWarningAt(line.offset, "The specified datum is not supported. This may cause some inaccuracy.");
    else if (!ParseCustomDatum(line, value))
        LogWarningAt(line.offset, "Invalid format of the custom datum. No datum convesrion will be made.");
    else
        return true;
    return false;
}

bool CHeaderReader::ParseCustomDatum(const text_line_t& line, std::string_view text) {
    constexpr float kUsualAxis = 6400000, kAxisTolerance = 500000;
    constexpr float kUsualInverseFlattening = 300, kInverseFlatteningTolerance = 10;

    std::array<float, 5> values;
    SkipBlanks(text);
    for (size_t i = 0; i < values.size(); ++i) {
        const std::optional<float> value = i == 0 || SkipComma(text) ? reals_.ParseReal(text) : std::nullopt;
        if (!value)
            return false;
        values[i] = *value;
    }
    const auto [dx, dy, dz, axis, inverse_flattening] = values;
    // The shift divides by both.
    if (axis == 0 || inverse_flattening == 0)
        return false;
    if (std::abs(axis - kUsualAxis) > kAxisTolerance)
        LogWarningAt(line.offset, "The semi-major axis is expected to be about 6400000 m.");
    if (std::abs(inverse_flattening - kUsualInverseFlattening) > kInverseFlatteningTolerance)
        LogWarningAt(line.offset, "The inverse flattening is expected to be about 300.");
    datum_.emplace(ellipsoid_t({}, axis, 1.0 / inverse_flattening), dx, dy, dz);
    return true;
}

bool CHeaderReader::ShiftToWgs84() {
    if (!datum_)
        return false;
    LogMessage("Performing custom datum transformation to WGS 84...");
    map_.TransformAllPoints([this](point_t point) { return datum_->Transform(point); });
    return true;
}
