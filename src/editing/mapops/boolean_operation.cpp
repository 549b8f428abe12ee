#include "editing/mapops/boolean_operation.h"

#include "core/message_boxes.h"
#include "core/options.h"
#include "editing/element_actions.h"
#include "editing/mapops/replace_objects.h"
#include "editing/object_action.h"
#include "geometry/polygon_sets.h"

namespace {

struct level_range_t {
    uint8_t lowest = UINT8_MAX;
    uint8_t highest = 0;
};

level_range_t LevelsOf(const rgn_t& polygon) {
    level_range_t levels;
    for (const rgn_element_t& ring : polygon.elements) {
        if (!ring.deleted)
            levels = {std::min(levels.lowest, ring.level), std::max(levels.highest, ring.level)};
    }
    return levels;
}

// Only the finest level: by the even-odd rule, the copies on other levels would cancel it.
polygon_set_t ObjectToPolygonSet(const rgn_t& polygon) {
    const uint8_t level = LevelsOf(polygon).lowest;
    polygon_set_t rings;
    for (const rgn_element_t& ring : polygon.elements) {
        if (!ring.deleted && ring.level == level)
            rings.push_back({ring.points, ring.hole});
    }
    return rings;
}

class CBooleanObjectsOperation : public CReplaceObjectsAction {
public:
    // The subject, then the operands.
    CBooleanObjectsOperation(bool_op_t op, objects_t polygons, rgn_t*& result)
        : op_(op), polygons_(std::move(polygons)), result_(result) {}

    std::string GetName() const override { return "boolean operation"; }
    bool ReportsOwnErrors() const override { return true; }

    bool Execute() override {
        std::vector<polygon_set_t> operands;
        for (const rgn_t* operand : Operands())
            operands.push_back(ObjectToPolygonSet(*operand));
        polygon_set_t rings = BooleanOperation(op_, ObjectToPolygonSet(*polygons_.front()), operands);
        if (rings.empty()) {
            ShowWarningBox("Result of the operation is empty.");
            return false;
        }
        rgn_draft_t polygon = DraftPolygon(std::move(rings));
        if (op_ == boDifference && g_OptionKeepClippersOnBoolOp)
            polygons_.resize(1);
        result_ = &Replace(std::move(polygons_), polygon);
        return true;
    }

private:
    std::span<rgn_t* const> Operands() const { return std::span(polygons_).subspan(1); }

    // Whole, beside the map: it joins the map only when nothing can fail any more.
    rgn_draft_t DraftPolygon(polygon_set_t rings) const {
        rgn_draft_t draft = DraftObjectLike(*polygons_.front(), kPolygon);
        rgn_t& polygon = *draft;
        // Operands that add to the area add to the attributes too.
        const bool operands_add = op_ == boUnion || op_ == boXor;
        if (operands_add) {
            TakeLabelAndExtras(polygon, Operands());
            AddCommentsAndEndLevels(polygon, Operands());
        }
        uint8_t level = UINT8_MAX;
        for (const rgn_t* source : std::span(polygons_).first(operands_add ? polygons_.size() : 1)) {
            const auto [lowest, highest] = LevelsOf(*source);
            level = std::min(level, lowest);
            if (highest > lowest)
                polygon.end_level = std::max(polygon.end_level, highest);
        }
        for (contour_t& ring : rings)
            polygon.elements.push_back({.points = std::move(ring.points), .level = level, .hole = ring.hole});
        return draft;
    }

    const bool_op_t op_;
    objects_t polygons_;
    rgn_t*& result_;  // The caller's: only Execute may touch it.
};

}  // namespace

bool CanApplyBooleanOperation() {
    const objects_t objects = SelectedWholeObjects();
    return objects.size() >= 2 && std::ranges::all_of(objects, &rgn_t::IsPolygon);
}

void ApplyBooleanOperation(bool_op_t op) {
    objects_t polygons = SelectedWholeObjects();
    std::erase_if(polygons, std::not_fn(&rgn_t::IsPolygon));
    if (polygons.size() < 2)
        return;
    // When memory runs out for the holes, the operation is undone too.
    const element_group_t group("boolean operation");
    rgn_t* result = nullptr;
    if (PerformAction<CBooleanObjectsOperation>(op, std::move(polygons), result))
        element_group_t::RefreshHolesSoon(*result);
}
