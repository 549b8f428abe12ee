// The plane is cut into horizontal beams at the y of every vertex, and swept from south to north. Wherever an edge
// meets a beam's border or another edge, the four quadrants around the point are judged inside or outside the result;
// their pattern says whether a ring of the result starts, goes on or ends there.
#include "geometry/clipper.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numeric>
#include <utility>

#include "geometry/clip_bounds.h"
#include "geometry/clip_output.h"

namespace {

// The edge by which a bound crosses the current beam. "Above" and "below" refer to the beam's lower border.
//
// Edges that coincide form a bundle, for which the rightmost of them stands; two of one polygon cancel each other.
struct clip_edge_t {
    const clip_vertex_t* bot = nullptr;  // The next vertex of the array is its top.
    const clip_vertex_t* bound_end = nullptr;
    double xb = 0;  // At the bottom of the beam.
    double xt = 0;
    double dx = 0;
    polygon_mask_t polygon = 0;
    polygon_mask_t bundle_above = 0;  // The polygons that its bundle bounds; none unless it stands for the bundle.
    polygon_mask_t bundle_below = 0;
    polygon_mask_t side = 0;  // The polygons that cover the place just left of it.
    bool bundle_tail = false;
    out_contour_t* out_above = nullptr;
    out_contour_t* out_below = nullptr;

    const clip_vertex_t& Top() const { return bot[1]; }
    void StartAt(const clip_vertex_t* vertex) {
        bot = vertex;
        xb = bot->x;
        dx = SlopeOf(*bot, Top());
    }
};

// Two bundles, by their order at the bottom of the beam, and where they cross; y counts from that bottom.
struct intersection_t {
    size_t bundle0;
    size_t bundle1;
    clip_vertex_t at;
};

// The value has a bit for each quadrant that belongs to the result. The patterns without a name need no action.
enum vertex_class_t {
    kExternalMaximum = 1,
    kExternalLeft = 2,
    kExternalRight = 4,
    kRightEdge = 5,
    kInternalMaximumAndMinimum = 6,
    kInternalMinimum = 7,
    kExternalMinimum = 8,
    kExternalMaximumAndMinimum = 9,
    kLeftEdge = 10,
    kInternalLeft = 11,
    kInternalRight = 13,
    kInternalMaximum = 14,
};

chain_end_t Opposite(chain_end_t end) {
    return end == kLeftEnd ? kRightEnd : kLeftEnd;
}

// The end of the chain that a vertex of this class extends.
chain_end_t GrowingEnd(int vertex_class) {
    switch (vertex_class) {
        case kExternalMaximum:
        case kExternalLeft:
        case kExternalMaximumAndMinimum:
        case kLeftEdge:
        case kInternalLeft: return kLeftEnd;
        default: return kRightEnd;
    }
}

class sweep_t {
public:
    sweep_t(const clip_tables_t& tables, bool_op_t op) : tables_(tables), op_(op) {}

    clip_polygon_t Run() {
        for (size_t beam = 0; beam < tables_.beams.size(); ++beam) {
            yb_ = tables_.beams[beam];
            InsertNewBounds();
            FormBundles();
            TraceBorder();
            std::erase_if(active_, [&](const clip_edge_t& edge) { return edge.Top().y == yb_; });
            if (!active_.empty())
                CrossBeam(tables_.beams[beam + 1]);
        }
        return output_.Result();
    }

private:
    // A difference is the intersection with the clip turned inside out: the sweep starts within it.
    bool IsInResult(int covering) const {
        switch (op_) {
            case boUnion: return covering != 0;
            case boXor: return covering == kClipPolygon || covering == kSubjectPolygon;
            default: return covering == kBothPolygons;
        }
    }

    // Each argument names the polygons that cover one quadrant.
    int Classify(int tr, int tl, int br, int bl) const {
        return IsInResult(tr) + 2 * IsInResult(tl) + 4 * IsInResult(br) + 8 * IsInResult(bl);
    }

    bool BoundStartsHere() const {
        return next_bound_ < tables_.bounds.size() && tables_.vertices[tables_.bounds[next_bound_].first].y == yb_;
    }

    void InsertNewBounds() {
        if (!BoundStartsHere())
            return;
        spare_.clear();
        auto old = active_.begin();
        while (BoundStartsHere()) {
            const clip_bound_t& bound = tables_.bounds[next_bound_++];
            clip_edge_t edge{.bound_end = &tables_.vertices[bound.last], .polygon = bound.polygon};
            edge.StartAt(&tables_.vertices[bound.first]);
            while (old != active_.end() && std::pair(old->xb, old->dx) <= std::pair(edge.xb, edge.dx))
                spare_.push_back(*old++);
            spare_.push_back(edge);
        }
        spare_.insert(spare_.end(), old, active_.end());
        active_.swap(spare_);
    }

    void FormBundles() {
        clip_edge_t* left = nullptr;
        for (clip_edge_t& edge : active_) {
            edge.bundle_tail = false;
            edge.bundle_above = edge.Top().y == yb_ ? 0 : edge.polygon;
            if (!edge.bundle_above)
                continue;
            if (left && std::abs(left->xb - edge.xb) <= DBL_EPSILON && std::abs(left->dx - edge.dx) <= DBL_EPSILON) {
                edge.bundle_above ^= std::exchange(left->bundle_above, 0);
                left->bundle_tail = true;
            }
            left = &edge;
        }
    }

    // Walks along the beam's lower border. A polygon has a horizontal edge there wherever it covers only one side of
    // it.
    void TraceBorder() {
        polygon_mask_t above = op_ == boDifference ? kClipPolygon : 0;
        polygon_mask_t below = above;
        last_x_ = -DBL_MAX;
        for (clip_edge_t& edge : active_) {
            if (!edge.bundle_above && !edge.bundle_below)
                continue;
            edge.side = above;
            TraceVertex(edge, Classify(below, below ^ edge.bundle_below, above, above ^ edge.bundle_above));
            above ^= edge.bundle_above;
            below ^= edge.bundle_below;
        }
    }

    void TraceVertex(clip_edge_t& edge, int vertex_class) {
        const clip_vertex_t at{edge.xb, yb_};
        const chain_end_t end = GrowingEnd(vertex_class);
        const auto extend_open = [&] {
            if (at.x != last_x_)
                output_.Add(open_, end, at);
        };
        switch (vertex_class) {
            case kLeftEdge:
            case kRightEdge:
                if (edge.bot->y == yb_)
                    output_.Add(edge.out_below, end, at);
                edge.out_above = edge.out_below;
                break;
            case kExternalMinimum:
            case kInternalMinimum: open_ = edge.out_above = output_.Start(at); break;
            case kExternalLeft:
            case kInternalRight:
                output_.Add(edge.out_below, end, at);
                open_ = edge.out_below;
                break;
            case kExternalRight:
            case kInternalLeft:
                extend_open();
                edge.out_above = std::exchange(open_, nullptr);
                break;
            case kExternalMaximum:
            case kInternalMaximum:
                extend_open();
                output_.Join(std::exchange(open_, nullptr), Opposite(end), edge.out_below);
                break;
            case kExternalMaximumAndMinimum:
            case kInternalMaximumAndMinimum:
                extend_open();
                output_.Join(open_, Opposite(end), edge.out_below);
                open_ = edge.out_above = output_.Start(at);
                break;
            default: return;
        }
        last_x_ = at.x;
    }

    void CrossBeam(double yt) {
        bundles_.clear();
        for (clip_edge_t& edge : active_) {
            edge.xt = edge.Top().y == yt ? edge.Top().x : edge.bot->x + edge.dx * (yt - edge.bot->y);
            if (!edge.bundle_tail)
                bundles_.push_back(&edge);
        }
        FindCrossings(yt - yb_);
        if (!crossings_.empty()) {
            TraceCrossings();
            ReorderActiveEdges();
        }
        for (clip_edge_t& edge : active_) {
            edge.xb = edge.xt;
            if (edge.Top().y == yt && &edge.Top() != edge.bound_end)
                edge.StartAt(&edge.Top());
            edge.bundle_below = edge.bundle_above;
            edge.out_below = std::exchange(edge.out_above, nullptr);
        }
    }

    // Sorts the bundles by their x at the top of the beam: each exchange is a crossing.
    void FindCrossings(double height) {
        crossings_.clear();
        top_order_.resize(bundles_.size());
        for (size_t bundle = 0; bundle < bundles_.size(); ++bundle) {
            const clip_edge_t& edge = *bundles_[bundle];
            size_t place = bundle;
            for (; place > 0; --place) {
                const size_t other = top_order_[place - 1];
                const clip_edge_t& left = *bundles_[other];
                const double convergence = (left.xt - left.xb) - (edge.xt - edge.xb);
                if (edge.xt >= left.xt || edge.dx == left.dx || std::abs(convergence) <= DBL_EPSILON)
                    break;
                // Rounding may have left almost parallel edges out of order, and they then meet far from the beam.
                const double share = std::clamp((edge.xb - left.xb) / convergence, 0.0, 1.0);
                crossings_.push_back({other, bundle, {left.xb + share * (left.xt - left.xb), share * height}});
                top_order_[place] = other;
            }
            top_order_[place] = bundle;
        }
    }

    // From south to north, but only neighbours can cross: where three edges meet in one point, rounding puts their
    // crossings in any order. Being the exchanges of a sort, those that are left always hold a pair of neighbours.
    void TraceCrossings() {
        std::ranges::stable_sort(crossings_, {}, [](const intersection_t& crossing) { return crossing.at.y; });
        places_.resize(bundles_.size());
        std::iota(places_.begin(), places_.end(), 0);
        for (auto next = crossings_.begin(); next != crossings_.end(); ++next) {
            const auto ready = std::find_if(next, crossings_.end(), [&](const intersection_t& crossing) {
                return places_[crossing.bundle0] + 1 == places_[crossing.bundle1];
            });
            std::rotate(next, ready, ready + 1);
            clip_edge_t& e0 = *bundles_[next->bundle0];
            clip_edge_t& e1 = *bundles_[next->bundle1];
            if (e0.bundle_above && e1.bundle_above)
                TraceCrossing(e0, e1, {next->at.x, yb_ + next->at.y});
            e0.side ^= e1.bundle_above;
            e1.side ^= e0.bundle_above;
            std::swap(places_[next->bundle0], places_[next->bundle1]);
        }
    }

    void TraceCrossing(clip_edge_t& e0, clip_edge_t& e1, clip_vertex_t at) {
        const int between = e1.side;
        const int right = between ^ e1.bundle_above;
        const int vertex_class = Classify(between, right, e0.side, right ^ e0.bundle_above);
        const chain_end_t end = GrowingEnd(vertex_class);
        switch (vertex_class) {
            case kExternalMinimum:
            case kInternalMinimum: e0.out_above = e1.out_above = output_.Start(at); break;
            case kExternalLeft:
            case kInternalRight:
                output_.Add(e1.out_above, end, at);
                e0.out_above = std::exchange(e1.out_above, nullptr);
                break;
            case kExternalRight:
            case kInternalLeft:
                output_.Add(e0.out_above, end, at);
                e1.out_above = std::exchange(e0.out_above, nullptr);
                break;
            case kExternalMaximum:
            case kInternalMaximum:
                output_.Add(e0.out_above, end, at);
                output_.Join(e0.out_above, Opposite(end), e1.out_above);
                e0.out_above = e1.out_above = nullptr;
                break;
            case kExternalMaximumAndMinimum:
            case kInternalMaximumAndMinimum:
                output_.Add(e0.out_above, end, at);
                output_.Join(e0.out_above, Opposite(end), e1.out_above);
                e0.out_above = e1.out_above = output_.Start(at);
                break;
        }
    }

    void ReorderActiveEdges() {
        spare_.clear();
        for (const size_t bundle : top_order_)
            spare_.insert(spare_.end(), bundle == 0 ? active_.data() : bundles_[bundle - 1] + 1, bundles_[bundle] + 1);
        active_.swap(spare_);
    }

    const clip_tables_t& tables_;
    const bool_op_t op_;
    clip_output_t output_;
    size_t next_bound_ = 0;
    double yb_ = 0;
    std::vector<clip_edge_t> active_;  // From left to right.

    out_contour_t* open_ = nullptr;  // The contour that runs along the border, up to the edge in hand.
    double last_x_ = 0;              // Of the last vertex traced on the border.

    // These hold for one beam, and are members so that a beam allocates nothing.
    std::vector<clip_edge_t> spare_;
    std::vector<clip_edge_t*> bundles_;
    std::vector<size_t> top_order_;
    std::vector<size_t> places_;
    std::vector<intersection_t> crossings_;
};

}  // namespace

clip_polygon_t ClipPolygons(const clip_polygon_t& subject, bool_op_t op, const clip_polygon_t& clip) {
    return sweep_t(PrepareClip(subject, op, clip), op).Run();
}
