#include "shell/view/map_tip_text.h"

#include <limits>

#include "core/label_text.h"
#include "core/types/type_set.h"
#include "core/units.h"
#include "geometry/predicates.h"
#include "shell/view/detail_levels.h"
#include "shell/view/view_flags.h"
#include "shell/view/view_transform.h"

namespace {

// In square degrees. A smaller stored area is not trusted.
constexpr float kMinStoredArea = 1e-11f;

void AppendDetail(std::string& text, std::string_view detail, const char* separator = " ") {
    if (!detail.empty())
        text.append(separator).append(detail);
}

template <typename Item>
std::string_view ShortName(const Item& item) {
    return item.abbreviation.IsEmpty() ? item.name : item.abbreviation;
}

void AppendAddress(std::string& text, const rgn_extra_t& extra) {
    if (g_MapTipFlags.street_and_number) {
        AppendDetail(text, extra.house_number);
        AppendDetail(text, extra.street_desc, extra.house_number.IsEmpty() ? " " : ", ");
    }
    if (g_MapTipFlags.city && extra.city && !extra.city->IsDeleted()) {
        AppendDetail(text, extra.city->name);
        AppendDetail(text, ShortName(*extra.city->region), ", ");
        AppendDetail(text, ShortName(*extra.city->region->country), ", ");
    }
    if (g_MapTipFlags.zip && extra.zip && !extra.zip->IsDeleted())
        AppendDetail(text, extra.zip->name);
    if (g_MapTipFlags.phone)
        AppendDetail(text, extra.phone);
}

// Negative for a hole.
double SquareMetres(const rgn_element_t& ring) {
    const double area = ring.measure < kMinStoredArea ? PolygonArea(ring.points) : ring.measure;
    const double x_scale = ring.bbox.IsEmpty() ? 1 : XScaleAt(ring.bbox.Center().y);
    return (ring.hole ? -area : area) * kMetresPerDegree * kMetresPerDegree * x_scale;
}

// An object keeps a copy of its shape on each level, and the size is that of one copy: the one that the view shows,
// else the most detailed that the object has.
int LevelToMeasure(const rgn_t& object) {
    const int shown = GetEffectiveLevel(g_ViewScale);
    int lowest = std::numeric_limits<int>::max();
    for (const rgn_element_t& element : object.elements) {
        if (element.deleted)
            continue;
        if (element.level == shown)
            return shown;
        lowest = std::min<int>(lowest, element.level);
    }
    return lowest;
}

void AppendSize(std::string& text, const rgn_t& object) {
    const bool line = object.kind == kPolyline;
    const int level = LevelToMeasure(object);
    double sum = 0;
    for (const rgn_element_t& element : object.elements) {
        if (!element.deleted && element.level == level)
            sum += line ? element.measure * kMetresPerDegree : SquareMetres(element);
    }
    const quantity_text_t size = line ? FormatDistance(static_cast<float>(sum)) : FormatArea(static_cast<float>(sum));
    text += " (" + size.WithUnit() + ")";
}

bool IsInSelection(const selection_item_t& hit) {
    return std::ranges::any_of(g_Selection, [&](const selection_item_t& item) { return item.IsSamePiece(hit); });
}

}  // namespace

std::string BuildMapTipText(const rgn_t& object) {
    const rgn_type_t* type = object.GetType();
    if (!type)
        return {};
    std::string text(SkipLabelCode(object.label));
    if (g_MapTipFlags.type)
        text += text.empty() ? RgnTypeName(object, *type) : Format(" (%s)", RgnTypeName(object, *type));
    AppendAddress(text, object.ExtraOrDefault());
    if (g_MapTipFlags.comment)
        AppendDetail(text, object.comment);
    if (g_MapTipFlags.length_or_area && object.kind != kPoint)
        AppendSize(text, object);
    return text;
}

std::string DescribeHits(const selection_t& hits) {
    std::string text;
    const rgn_t* last_object = nullptr;
    bool attachments_covered = false;
    for (const selection_item_t& hit : hits) {
        if (hit.IsEmpty())
            break;
        if (hit.object ? hit.object == last_object : attachments_covered)
            continue;
        if (!text.empty())
            text += "\r\n";
        if (hit.object) {
            text += BuildMapTipText(*hit.object);
            attachments_covered |= hit.object->IsPolygon() && !g_TransparentPolygons;
        } else {
            text += hit.image ? hit.image->path : hit.height_map->path;
        }
        if (IsInSelection(hit))
            text += " *";
        last_object = hit.object;
    }
    return text;
}
