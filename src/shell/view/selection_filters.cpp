#include "shell/view/selection_filters.h"

#include "core/format.h"
#include "core/types/type_set.h"
#include "platform/settings.h"
#include "shell/view/selection.h"

namespace {

constexpr char kKindSetting[] = "FilterKind";
constexpr char kTypeSetting[] = "FilterType";
constexpr char kPatternSetting[] = "FilterPattern";
constexpr size_t kPatternSize = 255;
constexpr char kCaseSetting[] = "FilterCase";
// Always off: there are no regular expressions.
constexpr char kRegexpSetting[] = "FilterRegexp";

rgn_kind_t ReadStoredKind() {
    const int kind = ReadSettingInt(kKindSetting, kPoint);
    return kind >= 0 && kind < kKindCount ? static_cast<rgn_kind_t>(kind) : kPoint;
}

}  // namespace

CTypeFilter::CTypeFilter() : kind(ReadStoredKind()), type(static_cast<uint16_t>(ReadSettingInt(kTypeSetting, 0))) {}

bool CTypeFilter::Match(const rgn_t& object) const {
    return !object.IsGpsItem() && object.kind == kind && object.type_code == type;
}

void CTypeFilter::Store() const {
    WriteSettingInt(kKindSetting, kind);
    WriteSettingInt(kTypeSetting, type);
}

std::string CTypeFilter::DescribeType() const {
    const rgn_type_t& record = g_Map.type_set->FindType(type, kind);
    return Format("%s (0x%x, %s)", record.generic ? "unknown" : record.name, type, g_TypeKindNames[kind]);
}

CLabelFilter::CLabelFilter() : case_sensitive(ReadSettingBool(kCaseSetting, false)) {
    SetPattern(ReadSettingString(kPatternSetting, "", kPatternSize));
}

bool CLabelFilter::Match(const rgn_t& object) const {
    if (object.IsGpsItem() || object.label.Length() < pattern_.size())
        return false;
    if (case_sensitive)
        return object.label.View().find(pattern_) != std::string_view::npos;
    return InCapitals(object.label).find(upper_pattern_) != std::string::npos;
}

void CLabelFilter::Store() const {
    WriteSettingString(kPatternSetting, pattern_);
    WriteSettingBool(kCaseSetting, case_sensitive);
    WriteSettingBool(kRegexpSetting, false);
}

void CLabelFilter::SetPattern(std::string_view pattern) {
    pattern_ = pattern.substr(0, kMaxPattern);
    upper_pattern_ = InCapitals(pattern_);
}

std::string CLabelFilter::InCapitals(std::string_view text) const {
    std::string capitals;
    while (!text.empty()) {
        const character_t& character = alphabet_.FirstOf(text);
        capitals += character.upper;
        text.remove_prefix(character.length);
    }
    return capitals;
}

void SelectByFilter(const CFilter& filter) {
    const std::lock_guard lock(g_MapLock);
    if (filter.in_selection_only) {
        std::erase_if(g_Selection, [&](const selection_item_t& item) {
            return !item.object || item.object->IsDeleted() || !filter.Match(*item.object);
        });
    } else {
        SelectObjects([&](const rgn_t& object) { return filter.Match(object); });
    }
    ShowSelectionChange();
}
