#include "editing/mapops/cut_map.h"

#include "core/out_of_memory.h"
#include "editing/mapops/map_walk.h"
#include "editing/object_action.h"
#include "editing/restriction_keeper.h"
#include "editing/undo.h"
#include "geometry/half_plane.h"
#include "geometry/predicates.h"
#include "resources/string_ids.h"
#include "shell/view/view_transform.h"

namespace {

// What cutting makes of one object, made aside: putting it in then takes no memory, so that running out of it leaves
// every object whole, cut or not.
class object_cut_t {
public:
    void Delete(size_t index) { deleted_.push_back(index); }
    bool HasPieces() const { return !deleted_.empty(); }

    // The element gives way to its pieces.
    void Replace(const rgn_element_t& element, size_t index, const node_pieces_t& pieces) {
        Delete(index);
        for (const std::vector<node_point_t>& piece : pieces) {
            rgn_element_t& added = added_.emplace_back(ElementOfNodePoints(piece, element.level));
            added.hole = element.hole;
        }
    }

    // False when there is nothing to put in. `changed` is set before the object changes.
    bool Into(rgn_t& object, bool& changed) {
        if (deleted_.empty())
            return false;
        object.elements.reserve(object.elements.size() + added_.size());
        changed = true;
        for (const size_t index : deleted_)
            object.elements[index].deleted = true;
        for (rgn_element_t& element : added_)
            object.elements.push_back(std::move(element));
        return true;
    }

private:
    std::vector<size_t> deleted_;
    std::vector<rgn_element_t> added_;
};

void FinishCutObject(rgn_t& object) {
    object.SetFlag(kRgnModified);
    if (object.CountElements() + object.CountOrigins() == 0)
        return SetObjectDeleted(object, true);
    object.Refresh(g_Map, false);
    object.OrderHoles();
}

class CTrimMaskAction : public CWholeMapAction {
public:
    CTrimMaskAction(bool inside, const rect_t& rect) : inside_(inside), rect_(rect) {}

    std::string GetName() const override { return inside_ ? "trim inside" : "trim outside"; }

    bool Execute() override {
        if (g_Map.CountCreated() == 0)
            return true;
        const status_scope_t status(IDS_TRIMMING);
        ForEachMapObject({kPoint, kPolyline, kPolygon}, [this](rgn_t& object) { Trim(object); });
        g_Map.ForEachLiveObject([](rgn_t& object) {
            if (object.IsGpsItem())
                object.Refresh(g_Map, false);
        });
        // From what is left, and in one go.
        g_Map.bbox = {};
        g_Map.ExtendBoxByAttachments();
        g_Map.ForEachLiveObject([](rgn_t& object) { g_Map.bbox.ExtendByRect(object.bbox); });
        return true;
    }

private:
    bool Straddles(const rect_t& box) const { return rect_.Intersects(box) && !rect_.ContainsRect(box); }

    void Trim(rgn_t& object) const {
        if (!Straddles(object.bbox))
            return SetObjectDeleted(object, rect_.ContainsRect(object.bbox) == inside_);
        object_cut_t cut;
        for (size_t i = 0; i < object.elements.size(); ++i) {
            if (!object.elements[i].deleted)
                TrimElement(object, i, cut);
        }
        bool changed = false;
        cut.Into(object, changed);
        for (rgn_origin_t& origin : object.origins) {
            if (!origin.deleted && rect_.ContainsPoint(origin.point) == inside_)
                changed = origin.deleted = true;
        }
        if (changed)
            FinishCutObject(object);
    }

    void TrimElement(const rgn_t& object, size_t index, object_cut_t& cut) const {
        const rgn_element_t& element = object.elements[index];
        if (inside_ || !Straddles(element.bbox)) {
            if (rect_.ContainsRect(element.bbox) == inside_)
                cut.Delete(index);
            return;
        }

        const std::vector<node_point_t> points = PointsToNodePoints(element.points, element.node_refs);
        shared_node_index_t nodes(g_Map, points, true);
        const bool polygon = object.IsPolygon();
        node_pieces_t pieces = polygon
                                   ? CropPolygonToRect(rect_, points)
                                   : CropPolylineToRect(rect_, points, element.node_refs.empty() ? nullptr : &nodes);
        std::erase_if(pieces, [&](const auto& piece) { return piece.size() < (polygon ? 3u : 2u); });
        cut.Replace(element, index, pieces);
    }

    bool inside_;
    rect_t rect_;
};

// The parallel lines of one direction; line n begins cell n.
struct grid_axis_t {
    bool vertical;
    float origin;
    float step;

    int CellOf(float coordinate) const { return FloorFloatToInt((coordinate - origin) / step); }
    float Line(int n) const { return static_cast<float>(n) * step + origin; }
};

// Cuts the pieces of one element.
class slicer_t {
public:
    slicer_t(bool polygon, bool with_nodes) : polygon_(polygon), with_nodes_(with_nodes) {}

    // By the lines from `first` to `last`; the pieces come out from west to east, or from south to north.
    void Bisect(const grid_axis_t& axis, int first, int last, node_pieces_t pieces, node_pieces_t& out) const {
        if (first > last || pieces.empty()) {
            std::ranges::move(pieces, std::back_inserter(out));
            return;
        }
        const int middle = (first + last) / 2;
        node_pieces_t low;
        node_pieces_t high;
        for (const std::vector<node_point_t>& piece : std::exchange(pieces, {}))
            Split(axis, axis.Line(middle), piece, low, high);
        Bisect(axis, first, middle - 1, std::move(low), out);
        Bisect(axis, middle + 1, last, std::move(high), out);
    }

    // What the cutting leaves of a corner, or of a line that ends on a border.
    bool IsSliver(std::span<const node_point_t> piece) const {
        constexpr double kMinArea = 1e-10;
        constexpr double kMinLength = 1e-5;
        if (polygon_)
            return PolygonArea(NodePointsToPoints(piece)) < kMinArea;
        const bool links_nodes = piece.front().node && piece.back().node && piece.front().node != piece.back().node;
        return !links_nodes && PolylineLength(NodePointsToPoints(piece)) < kMinLength;
    }

private:
    void Split(const grid_axis_t& axis, float at, std::span<const node_point_t> piece, node_pieces_t& low,
               node_pieces_t& high) const {
        // Both directions start from one point, which makes their arithmetic the same but for the sign.
        const point_t start = axis.vertical ? point_t{at, 0} : point_t{0, at};
        const point_t low_on_right = axis.vertical ? point_t{at, -1} : point_t{1, at};
        const point_t high_on_right = axis.vertical ? point_t{at, 1} : point_t{-1, at};
        if (polygon_) {
            ClipNodePolygonByHalfPlane(start, high_on_right, piece, high);
            ClipNodePolygonByHalfPlane(start, low_on_right, piece, low);
            return;
        }
        shared_node_index_t nodes(g_Map, piece, false);
        const size_t first_low = low.size();
        const size_t first_high = high.size();
        ClipPolylineByHalfPlane(start, high_on_right, piece, with_nodes_ ? &nodes : nullptr, high);
        ClipPolylineByHalfPlane(start, low_on_right, piece, with_nodes_ ? &nodes : nullptr, low);
        // A stretch along the line is in both halves, and each has cut it at another end.
        const auto coordinate = axis.vertical ? &point_t::x : &point_t::y;
        const auto on_line = [&](const node_point_t& point) { return point.point.*coordinate == at; };
        for (const auto half : {std::span(low).subspan(first_low), std::span(high).subspan(first_high)}) {
            for (std::vector<node_point_t>& cut : half)
                ShareNodesAlongLine(cut, on_line, nodes);
        }
    }

    static void ShareNodesAlongLine(std::span<node_point_t> piece, const auto& on_line,
                                    const shared_node_index_t& nodes) {
        for (size_t i = 1; i < piece.size(); ++i) {
            if (!on_line(piece[i - 1]) || !on_line(piece[i]))
                continue;
            for (node_point_t& point : piece.subspan(i - 1, 2))
                point.node = point.node ? point.node : nodes.FindNode(point.point);
        }
    }

    bool polygon_;
    bool with_nodes_;
};

class CSliceMapAction : public CWholeMapAction {
public:
    CSliceMapAction(grid_axis_t columns, grid_axis_t rows) : columns_(columns), rows_(rows) {}

    std::string GetName() const override { return "slice map"; }

    bool Execute() override {
        bool& changed = TrackChanges();
        const memory_need_t need(PiecesSize());
        const status_scope_t status(IDS_SLICING);
        ForEachMapObject({kPolyline, kPolygon}, [&](rgn_t& object) {
            object_cut_t cut;
            for (size_t i = 0; i < object.elements.size(); ++i)
                SliceElement(object, i, cut);
            // The pieces come in another order than the road's passes through its nodes: the restrictions must
            // find theirs again.
            restriction_keeper_t restrictions;
            if (cut.HasPieces())
                restrictions.Note(object);
            if (cut.Into(object, changed)) {
                FinishCutObject(object);
                restrictions.Repoint({&object});
            }
        });
        return true;
    }

private:
    // About what the pieces will take: a line crosses a cell of each column and row that its box spans, a ring
    // may fill them all. Each piece is an element, with the points of the old one and one more at each end.
    uint64_t PiecesSize() const {
        uint64_t size = 0;
        for (const rgn_kind_t kind : {kPolyline, kPolygon}) {
            for (const rgn_t& object : g_Map.objects[kind]) {
                if (!IsLiveMapObject(object))
                    continue;
                for (const rgn_element_t& element : object.elements) {
                    const uint64_t columns = CellsSpanned(columns_, element.bbox.x0, element.bbox.x1);
                    const uint64_t rows = CellsSpanned(rows_, element.bbox.y0, element.bbox.y1);
                    if (element.deleted || columns * rows == 1)
                        continue;
                    const uint64_t pieces = kind == kPolygon ? columns * rows : columns + rows - 1;
                    const uint64_t points = element.points.size() + 2 * pieces;
                    const uint64_t point_size = sizeof(point_t) + (element.node_refs.empty() ? 0 : sizeof(rg_node_t*));
                    size += pieces * sizeof(rgn_element_t) + points * point_size;
                }
            }
        }
        return size;
    }

    static uint64_t CellsSpanned(const grid_axis_t& axis, float from, float to) {
        return static_cast<uint64_t>(std::max(axis.CellOf(to) - axis.CellOf(from), 0)) + 1;
    }

    void SliceElement(const rgn_t& object, size_t index, object_cut_t& cut) const {
        const rgn_element_t& element = object.elements[index];
        const int first_column = columns_.CellOf(element.bbox.x0);
        const int last_column = columns_.CellOf(element.bbox.x1);
        const int first_row = rows_.CellOf(element.bbox.y0);
        const int last_row = rows_.CellOf(element.bbox.y1);
        if (element.deleted || element.points.empty() || (first_column == last_column && first_row == last_row))
            return;

        const slicer_t slicer(object.IsPolygon(), !element.node_refs.empty());
        node_pieces_t strips;
        node_pieces_t pieces;
        slicer.Bisect(columns_, first_column + 1, last_column, {PointsToNodePoints(element.points, element.node_refs)},
                      strips);
        slicer.Bisect(rows_, first_row + 1, last_row, std::move(strips), pieces);
        std::erase_if(pieces, [&](const auto& piece) { return slicer.IsSliver(piece); });
        cut.Replace(element, index, pieces);
    }

    grid_axis_t columns_;
    grid_axis_t rows_;
};

}  // namespace

void TrimMap(const rect_t& rect, bool inside) {
    // The view's position counts from the corner of the map's box, which is about to move.
    const point_t centre = GetVisibleMapRect().Center();
    PerformAction<CTrimMaskAction>(inside, rect);
    UpdateViewTransform();
    CenterViewOn(centre);
    RedrawMap();
}

void SliceMap(float origin_x, float cell_width, float origin_y, float cell_height) {
    PerformAction<CSliceMapAction>(grid_axis_t{true, origin_x, cell_width}, grid_axis_t{false, origin_y, cell_height});
    RedrawMap();
}
