#include "editing/transform/transformation_actions.h"

#include "core/document.h"
#include "core/host.h"
#include "core/message_boxes.h"
#include "editing/undo.h"
#include "resources/string_ids.h"
#include "shell/view/view_transform.h"

namespace {

// The elements' measures and the label places change with the shapes. The order of the polygons stays, and so does the
// area that is its key.
void RefreshMapData() {
    g_Map.ForEachLiveObject([](rgn_t& object) {
        if (object.IsGpsItem())
            return;
        const float area = object.area;
        object.Refresh(g_Map, false);
        object.area = area;
    });
}

template <typename Transform>
void MoveSourcesAlong(const Transform& transform, transform_mode_t mode) {
    for (control_pair_t& pair : std::span(g_ControlPairs).first(ControlPairCount(mode))) {
        if (pair.set)
            pair.source = transform.Apply(pair.source);
    }
}

// The points that a transformation moves, in an order that no undone action disturbs.
template <typename Visit>
void ForEachMovablePoint(Visit visit) {
    for (rgn_t* object = g_Map.first_created; object; object = object->next_created) {
        if (object->IsDeleted() || object->IsGpsItem())
            continue;
        for (rgn_origin_t& origin : object->origins) {
            if (!origin.deleted)
                visit(origin.point);
        }
        for (rgn_element_t& element : object->elements) {
            if (!element.deleted)
                std::ranges::for_each(element.points, visit);
        }
    }
}

// Undo restores the stored points: the inverse transformation would not be exact in single precision.
class CAffineTransformationAction final : public CEditAction {
public:
    explicit CAffineTransformationAction(const affine_t& transform) : transform_(transform) {}

    std::string GetName() const override { return GetResString(IDS_AFFINE_TRANSFORMATION); }

    bool Execute() override {
        old_bounds_ = g_Map.bbox;
        old_points_.clear();
        ForEachMovablePoint([this](point_t point) { old_points_.push_back(point); });
        g_Map.TransformAffine(transform_);
        RefreshMapData();
        MoveSourcesAlong(transform_, tmAffine);
        return true;
    }

    void Undo() override {
        size_t next = 0;
        ForEachMovablePoint([&](point_t& point) { point = old_points_.at(next++); });
        g_Map.bbox = old_bounds_;
        RefreshMapData();
        g_ControlPairs = old_pairs_;
    }

private:
    affine_t transform_;
    control_pairs_t old_pairs_ = g_ControlPairs;
    rect_t old_bounds_;
    std::vector<point_t> old_points_;
};

class CQuadraticTransformationAction final : public CWholeMapAction {
public:
    explicit CQuadraticTransformationAction(const quadratic_t& transform) : transform_(transform) {}

    std::string GetName() const override { return GetResString(IDS_QUADRATIC_TRANSFORMATION); }

    bool Execute() override {
        g_Map.TransformQuadratic(transform_);
        RefreshMapData();
        MoveSourcesAlong(transform_, tmQuadratic);
        return true;
    }

    void Undo() override { g_ControlPairs = old_pairs_; }

private:
    quadratic_t transform_;
    control_pairs_t old_pairs_ = g_ControlPairs;
};

void ShowTransformedMap() {
    UpdateViewTransform();
    RedrawMap();
}

template <typename Transform>
void PerformIfPossible(const std::optional<Transform>& transform, void (*perform)(const Transform&)) {
    if (transform)
        perform(*transform);
    else
        ShowErrorBox("The transformation is impossible:\ncontradictory input data.");
}

}  // namespace

void PerformAffineTransformation(const affine_t& transform) {
    PerformAction<CAffineTransformationAction>(transform);
    ShowTransformedMap();
}

void PerformQuadraticTransformation(const quadratic_t& transform) {
    PerformAction<CQuadraticTransformationAction>(transform);
    ShowTransformedMap();
}

void ApplyTransformation(transform_mode_t mode) {
    if (g_Busy)
        return;
    switch (mode) {
        case tmShift: return PerformAffineTransformation(FitShift(g_ControlPairs));
        case tmAffine: return PerformIfPossible(FitAffine(g_ControlPairs), PerformAffineTransformation);
        case tmQuadratic: return PerformIfPossible(FitQuadratic(g_ControlPairs), PerformQuadraticTransformation);
    }
}
