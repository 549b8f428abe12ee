#include "formats/map/text/object_reader.h"

#include "formats/map/text/text_format.h"
#include "geometry/predicates.h"

namespace {

constexpr uint16_t kBackgroundType = 0x4B;
constexpr size_t kMinRingPoints = 3;

// The format does not mark holes: a ring is one when it lies inside the last outer ring before it.
void ClassifyRings(std::span<rgn_element_t> rings) {
    for (rgn_element_t& ring : rings)
        ring.measure = PolygonArea(ring.points);
    if (rings.size() < 2)
        return;
    const rgn_element_t* outer = nullptr;
    for (rgn_element_t& ring : rings) {
        if (outer && ring.points.size() < kMinRingPoints)
            continue;
        for (const point_t point : ring.points)
            ring.bbox.ExtendByPoint(point);
        ring.hole = outer && ring.IsInside(*outer);
        if (!ring.hole)
            outer = &ring;
    }
    // Validation rounds the points, and only ever extends a box.
    for (rgn_element_t& ring : rings)
        ring.bbox = {};
}

}  // namespace

rgn_t& CObjectReader::NewObject(rgn_kind_t kind, bool city_section) {
    object_ = &map_.NewRgn(kind);
    city_section_ = city_section;
    label_ = {};
    address_ = {};
    return *object_;
}

void CObjectReader::ReadKey(const text_line_t& line) {
    if (!ReadGeometryKey(line) && !ReadAppearanceKey(line) && !routing_.ReadRoadKey(line, *object_, slots_) &&
        !ReadAddressKey(line))
        extra_text_ += line.text;
}

void CObjectReader::FinishObject(int32_t end_offset, const address_names_t& default_address) {
    ResolveAddress(default_address);
    if (object_->kind == kPolygon)
        ClassifyRings(slots_);
    object_->elements.reserve(slots_.size());
    for (rgn_element_t& element : slots_)
        object_->elements.push_back(std::move(element));
    slots_.clear();
    if (!extra_text_.empty())
        object_->GetExtra().extra_text = extra_text_;
    extra_text_.clear();
    object_->source_end = end_offset;
}

bool CObjectReader::ReadGeometryKey(const text_line_t& line) {
    if (line.Is("Data")) {
        ReadData(line);
    } else if (line.Is("Origin")) {
        ReadOrigin(line);
    } else if (line.Is("EndLevel=") || line.Is("Levels=")) {
        if (const std::optional<uint32_t> level = line.Unsigned())
            object_->end_level = static_cast<uint8_t>(*level);
        else
            LogWarningAt(line.offset, "Decimal expected for 'Levels'.");
    } else if (line.Is("EntryPoint=")) {
        std::string_view value = line.Value();
        if (!(object_->GetExtra().entry_point = reals_.ParsePoint(line, value)))
            LogWarningAt(line.offset, "Invalid format of 'EntryPoint'.");
    } else {
        return false;
    }
    return true;
}

// A file that defines no levels may use any.
bool CObjectReader::HasLevel(int level) const {
    return IsLevelIndex(level, map_.levels.empty() ? kMaxLevelCount : map_.levels.size());
}

void CObjectReader::ReadData(const text_line_t& line) {
    const int level = ParseLevelIndex(line.After("Data"));
    if (!HasLevel(level))
        return LogWarningAt(line.offset, "Incorrect level: Data%d. The element will be ignored.", level);
    if (IsTopLevel(level))
        return LogWarningAt(line.offset, "Level%d should be empty. The element will be ignored.", level);
    if (object_->kind == kPoint)
        return AddOrigin(line, level);
    slots_.push_back(
        {.points = reals_.ParsePointList(line), .level = static_cast<uint8_t>(level), .source_pos = line.offset});
}

void CObjectReader::ReadOrigin(const text_line_t& line) {
    const int level = ParseLevelIndex(line.After("Origin"));
    if (object_->kind == kPolyline)
        LogWarningAt(line.offset, "Key 'Origin' is unexpected for [RGN40]. It will be ignored.");
    else if (object_->kind == kPolygon)
        LogWarningAt(line.offset, "Key 'Origin' is unexpected for [RGN80]. It will be ignored.");
    else if (!HasLevel(level))
        LogWarningAt(line.offset, "Incorrect level: Origin%d. The point will be ignored.", level);
    else if (IsTopLevel(level))
        LogWarningAt(line.offset, "Level%d should be empty. The point will be ignored.", level);
    else
        AddOrigin(line, level);
}

void CObjectReader::AddOrigin(const text_line_t& line, int level) {
    std::string_view value = line.Value();
    if (const std::optional<point_t> point = reals_.ParsePoint(line, value))
        object_->origins.push_back({.point = *point, .level = static_cast<uint8_t>(level), .source_pos = line.offset});
}

bool CObjectReader::ReadAppearanceKey(const text_line_t& line) {
    if (line.Is("Type=")) {
        ReadType(line);
    } else if (line.Is("Label=")) {
        label_ = line.Text();
        object_->label = label_;
        NameCityAfterLabel();
    } else if (line.Is("SubType=")) {
        ReadSubtype(line);
    } else if (line.Is("DirIndicator=")) {
        if (line.Unsigned().value_or(0) != 0)
            object_->SetFlag(kRgnDirIndicator);
    } else if (line.Is("City=Y")) {
        object_->SetFlag(kRgnCity);
        NameCityAfterLabel();
    } else if (line.Is("Background=Y")) {
        if (object_->kind == kPolygon && IsGarminFamily(*map_.type_set))
            object_->SetType(*map_.type_set, kBackgroundType, kPolygon);
    } else if (line.Is("DontFind=Y")) {
        object_->SetFlag(kRgnDontFind);
    } else {
        return false;
    }
    return true;
}

void CObjectReader::ReadType(const text_line_t& line) {
    const std::optional<uint32_t> value = ParseHexOrDecimal(line.Value());
    if (!value)
        LogWarningAt(line.offset, "Can't parse type.");
    uint32_t code = value.value_or(0);
    if (object_->kind == kPoint && IsGarminFamily(*map_.type_set)) {
        if (code <= kMaxSubtype)
            code <<= kSubtypeBits;
        if (city_section_)
            object_->SetFlag(kRgnCity);
    }
    SetType(line, code);
}

void CObjectReader::ReadSubtype(const text_line_t& line) {
    const std::optional<uint32_t> subtype = ParseHexOrDecimal(line.Value());
    if (!subtype || *subtype > kMaxSubtype)
        LogWarningAt(line.offset, "Can't parse subtype.");
    SetType(line, object_->GetEffectiveType() | subtype.value_or(0));
}

void CObjectReader::SetType(const text_line_t& line, uint32_t code) {
    object_->SetType(*map_.type_set, static_cast<uint16_t>(code), object_->kind);
    if (object_->type_record->generic)
        LogWarningAt(line.offset, "Unknown type 0x%x (%s).", code, g_TypeKindNames[object_->kind]);
}

bool CObjectReader::ReadAddressKey(const text_line_t& line) {
    if (line.Is("CityName=")) {
        address_.city = line.Text();
    } else if (line.Is("RegionName=")) {
        address_.region = line.Text();
    } else if (line.Is("CountryName=")) {
        address_.country = line.Text();
    } else if (line.Is("Zip=")) {
        if (!line.Text().empty())
            object_->GetExtra().zip = &addresses_.ZipNamed(line.Text());
    } else if (line.Is("CityIdx=")) {
        addresses_.ReadCityIdx(line, object_->GetExtra().city);
        address_.city = {};
    } else if (line.Is("ZipIdx=")) {
        addresses_.ReadZipIdx(line, object_->GetExtra().zip);
    } else if (line.Is("HighwayIdx=")) {
        addresses_.ReadHighwayIdx(line, object_->GetExtra().highway);
    } else if (line.Is("HouseNumber=")) {
        object_->GetExtra().house_number = line.Text();
    } else if (line.Is("StreetDesc=")) {
        object_->GetExtra().street_desc = line.Text();
    } else if (line.Is("Phone=")) {
        object_->GetExtra().phone = line.Text();
    } else {
        return false;
    }
    return true;
}

void CObjectReader::NameCityAfterLabel() {
    if (object_->HasFlag(kRgnCity) && address_.city.empty())
        address_.city = label_;
}

void CObjectReader::ResolveAddress(const address_names_t& defaults) {
    if (address_.city.empty() && !(object_->extra && object_->extra->city))
        address_.city = defaults.city;
    if (address_.region.empty())
        address_.region = defaults.region;
    if (address_.country.empty())
        address_.country = defaults.country;
    if (!address_.city.empty() && !address_.region.empty() && !address_.country.empty())
        object_->GetExtra().city = &addresses_.CityNamed(address_);
}
