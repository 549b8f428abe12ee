#include "editing/mapops/merge_objects.h"

#include "editing/element_actions.h"
#include "editing/mapops/replace_objects.h"
#include "editing/object_action.h"
#include "geometry/line_chain.h"
#include "geometry/node_points.h"

namespace {

// Without geometry.
rgn_draft_t DraftObjectFrom(std::span<rgn_t* const> sources) {
    rgn_draft_t draft = DraftObjectLike(*sources.front(), sources.front()->kind);
    TakeLabelAndExtras(*draft, sources);
    AddCommentsAndEndLevels(*draft, sources.subspan(1));
    draft->SetFlag(kRgnDirIndicator,
                   std::ranges::all_of(sources, [](const rgn_t* source) { return source->HasFlag(kRgnDirIndicator); }));
    return draft;
}

// The lines have points.
rgn_element_t GlueLines(std::span<const rgn_element_t* const> lines) {
    std::vector<line_ends_t> ends;
    for (const rgn_element_t* line : lines)
        ends.push_back({line->points.front(), line->points.back()});
    std::vector<node_point_t> points;
    for (const auto [line, reversed] : ChainLines(ends)) {
        std::vector<node_point_t> piece = PointsToNodePoints(lines[line]->points, lines[line]->node_refs);
        if (reversed)
            std::ranges::reverse(piece);
        points.insert(points.end(), piece.begin(), piece.end());
    }
    RemoveDuplicateNodePoints(points);
    return ElementOfNodePoints(points, lines.front()->level);
}

class CMergePolylinesAction : public CReplaceObjectsAction {
public:
    explicit CMergePolylinesAction(objects_t polylines) : polylines_(std::move(polylines)) {}

    std::string GetName() const override { return "merge objects"; }

    bool Execute() override {
        std::vector<const rgn_element_t*> lines;
        for (const rgn_t* polyline : polylines_) {
            if (const rgn_element_t* line = polyline->FindElement(0); line && !line->points.empty())
                lines.push_back(line);
        }
        if (lines.empty())
            return false;
        rgn_element_t glued = GlueLines(lines);
        rgn_draft_t merged = DraftObjectFrom(polylines_);
        merged->elements.push_back(std::move(glued));
        Replace(std::move(polylines_), merged);
        return true;
    }

private:
    objects_t polylines_;
};

class CJoinObjectsAction : public CReplaceObjectsAction {
public:
    CJoinObjectsAction(objects_t objects, rgn_t*& result) : objects_(std::move(objects)), result_(result) {}

    std::string GetName() const override { return "join objects"; }

    bool Execute() override {
        rgn_draft_t joined = DraftObjectFrom(objects_);
        for (const rgn_t* source : objects_)
            std::ranges::copy_if(source->elements, std::back_inserter(joined->elements),
                                 std::not_fn(&rgn_element_t::deleted));
        result_ = &Replace(std::move(objects_), joined);
        return true;
    }

private:
    objects_t objects_;
    rgn_t*& result_;  // The caller's: only Execute may touch it.
};

objects_t SelectedPolylines() {
    objects_t objects = SelectedWholeObjects();
    std::erase_if(objects, std::not_fn(&rgn_t::IsPolyline));
    return objects;
}

objects_t SelectedLinesAndPolygons() {
    objects_t objects = SelectedWholeObjects();
    std::erase_if(objects, std::mem_fn(&rgn_t::IsPoint));
    return objects;
}

}  // namespace

bool CanMergePolylines() {
    const objects_t polylines = SelectedPolylines();
    return polylines.size() >= 2 &&
           std::ranges::all_of(polylines, [](const rgn_t* polyline) { return polyline->CountElements() == 1; });
}

void MergeSelectedPolylines() {
    // A shortcut key sends the command even while it is disabled, and all but the first elements would be lost.
    if (CanMergePolylines())
        PerformAction<CMergePolylinesAction>(SelectedPolylines());
}

bool CanJoinObjects() {
    const objects_t objects = SelectedLinesAndPolygons();
    return objects.size() >= 2 &&
           std::ranges::count(objects, objects.front()->kind, &rgn_t::kind) == std::ssize(objects);
}

void JoinSelectedObjects() {
    objects_t objects = SelectedLinesAndPolygons();
    if (objects.empty())
        return;
    std::erase_if(objects, [kind = objects.front()->kind](const rgn_t* object) { return object->kind != kind; });
    if (objects.size() < 2)
        return;
    // When memory runs out for the holes, the join is undone too.
    const element_group_t group("join objects");
    rgn_t* result = nullptr;
    if (PerformAction<CJoinObjectsAction>(std::move(objects), result) && result->IsPolygon())
        element_group_t::RefreshHolesSoon(*result);
}
