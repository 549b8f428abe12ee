#include "editing/properties/element_list.h"

#include "core/host.h"
#include "core/text_scan.h"
#include "core/units.h"
#include "editing/element_actions.h"
#include "geometry/predicates.h"
#include "resources/string_ids.h"
#include "shell/view/detail_levels.h"
#include "shell/view/selection.h"
#include "shell/view/zoom.h"

namespace {

constexpr float kMinStoredArea = 1e-11f;
constexpr float kOriginMargin = 0.001f;

int LevelOf(const rgn_t& object, int index) {
    return object.kind == kPoint ? object.origins[index].level : object.elements[index].level;
}

quantity_text_t LengthOf(const rgn_element_t& line) {
    return FormatDistance(static_cast<float>(line.measure * kMetresPerDegree));
}

quantity_text_t AreaOf(const rgn_element_t& ring) {
    const float area = ring.measure < kMinStoredArea ? PolygonArea(ring.points) : ring.measure;
    const float x_scale = ring.bbox.Width() > 0 && ring.bbox.Height() > 0 ? XScaleAt(ring.bbox.Center().y) : 1;
    return FormatArea(static_cast<float>(area * kMetresPerDegree * kMetresPerDegree * x_scale));
}

void DescribeElement(const rgn_element_t& element, bool is_ring, element_row_t& row) {
    row.cells[kElementPosition] = element.points.empty() ? "-" : FormatPosition(element.points.front());
    row.cells[kElementNodes] = std::to_string(element.points.size());
    row.cells[kElementSize] = (is_ring ? AreaOf(element) : LengthOf(element)).WithUnit();
    if (is_ring)
        row.cells[kElementKind] = element.hole ? "Inner" : "Outer";
}

}  // namespace

std::vector<element_row_t> ListElements(const rgn_t& object) {
    std::vector<element_row_t> rows;
    const auto count = object.kind == kPoint ? std::ssize(object.origins) : std::ssize(object.elements);
    for (int index = 0; index < count; ++index) {
        if (!IsLivePiece(object, index))
            continue;
        element_row_t row{index, {std::to_string(index + 1), std::to_string(LevelOf(object, index))}};
        if (object.kind == kPoint)
            row.cells[kElementPosition] = FormatPosition(object.origins[index].point);
        else
            DescribeElement(object.elements[index], object.kind == kPolygon, row);
        rows.push_back(std::move(row));
    }
    return rows;
}

int CompareElementCells(int column, std::string_view a, std::string_view b) {
    switch (column) {
        case kElementNumber:
        case kElementLevel:
        case kElementNodes: return static_cast<int>(ParseUInt(a).value_or(0) - ParseUInt(b).value_or(0));
        case kElementSize: {
            const float difference = TextToFloat(a) - TextToFloat(b);
            return (difference >= 1) - (difference <= -1);
        }
        default: return a.compare(b);
    }
}

void DeleteElements(rgn_t& object, std::span<const int> indexes) {
    {
        const element_group_t group(GetResString(IDS_DELETE_OBJECTS));
        for (const int index : indexes)
            DeleteElement(object, index);
    }
    const std::lock_guard lock(g_MapLock);
    std::erase_if(g_Selection, [&](const selection_item_t& item) {
        return item.object == &object &&
               (item.index == kWholeObject ? object.IsDeleted() : !IsLivePiece(object, item.index));
    });
}

void CopyElementsToLevels(rgn_t& object, std::span<const int> indexes, const std::set<int>& levels) {
    const element_group_t group(GetResString(IDS_COPY_OBJECTS));
    for (const int index : indexes) {
        for (const int level : levels) {
            if (level != LevelOf(object, index) && level + 1 < std::ssize(g_Map.levels))
                CopyElement(level, object, index);
        }
    }
}

void ShowElementOnMap(rgn_t& object, int index) {
    const std::lock_guard lock(g_MapLock);
    ClearSelection();
    if (!IsLivePiece(object, index))
        return;
    g_Selection.push_back({&object, index});
    SetCurrentLevel(LevelOf(object, index));
    if (object.kind == kPoint)
        ZoomToRect(BoundsOf({&object.origins[index].point, 1}).Inflated(kOriginMargin, kOriginMargin));
    else
        ZoomToRect(object.elements[index].bbox);
    UpdateCommandUI();
}
