#include "shell/view/edited_object.h"

#include "editing/point_actions.h"
#include "editing/undo.h"
#include "shell/view/view_test.h"
#include "support/built_maps.h"

namespace {

class EditedObject : public CViewTest {
protected:
    EditedObject() {
        ShowSquareDegree();
        // Closer, so that what is added lies within the map's box, from which the view counts.
        SetViewScale(g_ViewScale / 2, false);
        SetCurrentLevel(0);
        rg_node_t* node = &g_Map.CreateRGNode();
        road_ = &AddRoad(g_Map, {ViewToMap(100, 100), ViewToMap(300, 100), ViewToMap(302, 100), ViewToMap(100, 100)},
                         {nullptr, node, nullptr, nullptr});
        road_->elements.push_back({.points = {ViewToMap(100, 200), ViewToMap(300, 200)}, .level = 1});
        road_->Refresh(g_Map, false);
        g_Selection = {{.object = road_}};
    }
    ~EditedObject() override { g_PartedNodes.clear(); }

    rgn_t* road_;
};

}  // namespace

TEST_F(EditedObject, TheFirstVertexOrSegmentWithinReachIsHit) {
    EXPECT_EQ(HitTestEditedVertex(97, 103).value().index, 0);
    EXPECT_FALSE(HitTestEditedVertex(96, 100));
    EXPECT_EQ(HitTestEditedVertex(302, 100).value().index, 1);
    EXPECT_FALSE(HitTestEditedVertex(100, 200)) << "on a level that is not shown";

    EXPECT_EQ(MapToView(HitTestEditedSegment(200, 103).value().segment_point.value()), pixel_t({200, 100}));
    EXPECT_FALSE(HitTestEditedSegment(200, 105));

    road_->SetFlag(kRgnGpsItem);
    EXPECT_FALSE(HitTestEditedVertex(100, 100));
}

TEST_F(EditedObject, AHitLapsesWithItsPointOrItsSelection) {
    AddPoint(*road_, 0, 3, ViewToMap(150, 150));
    const edit_hit_t added = HitTestEditedVertex(150, 150).value();
    const edit_hit_t first = HitTestEditedVertex(100, 100).value();
    EXPECT_TRUE(added.IsStillValid());
    UndoLastAction();
    EXPECT_FALSE(added.IsStillValid());
    EXPECT_TRUE(first.IsStillValid());

    road_->elements[0].deleted = true;
    EXPECT_FALSE(first.IsStillValid());
    road_->elements[0].deleted = false;
    g_Selection = {{.object = LiveObjects(g_Map).front()}};
    EXPECT_FALSE(first.IsStillValid());
}

TEST_F(EditedObject, VerticesOnOnePixelShareAMarkAndOnlyAStrayNodeIsFlagged) {
    const rg_node_t* node = road_->GetNodeRef(0, 1);
    const auto marks = [&](int left) { return CollectVertexMarks(*road_, {left, 0}, {800, 600}); };
    ASSERT_EQ(marks(0).size(), 3u);
    EXPECT_EQ(marks(108).size(), 2u);
    EXPECT_TRUE(marks(0)[0].starts_element);
    EXPECT_EQ(marks(0)[1].node, node);

    EXPECT_FALSE(marks(0)[1].parted);
    g_PartedNodes[node] = ViewToMap(300, 100);
    EXPECT_FALSE(marks(0)[1].parted);
    g_PartedNodes[node] = ViewToMap(400, 100);
    EXPECT_TRUE(marks(0)[1].parted);
}
