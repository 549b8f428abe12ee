// Seeded random choices of things in the document, the same on every platform.
#pragma once

#include <optional>
#include <random>
#include <vector>

#include "core/document.h"
#include "editing/node_actions.h"

// Thrown by a choice for which the document has no candidate.
struct nothing_to_choose_t {};

class dice_t {
public:
    explicit dice_t(uint32_t seed) : engine_(seed) {}

    // From 0 to count - 1.
    int Below(size_t count);
    bool Flip() { return Below(2) != 0; }
    template <typename Items>
    auto& OneOf(Items& items) {
        return *std::next(std::begin(items), Below(std::size(items)));
    }

    fstring Text();
    // Any level but the empty top one.
    int Level();
    // Somewhere in the map's box, off the grid.
    point_t Point();
    point_t Offset();
    std::vector<point_t> Points(int count);

    // Live map data.
    rgn_t& Object();
    rgn_t& Object(rgn_kind_t kind);
    // A live element or origin.
    int Piece(const rgn_t& object);
    // Of an object of that kind; else of a polyline or a polygon.
    vertex_ref_t Vertex(rgn_kind_t kind);
    vertex_ref_t Vertex() { return Vertex(Flip() ? kPolyline : kPolygon); }
    // Replaces the selection by a few objects and pieces, perhaps the same ones twice.
    void Select();
    // Replaces the selection by these. Choosing is the test's part, and no command's: it takes nothing of an
    // allocation budget.
    void Select(selection_t items);
    // What the dice last selected: what a command that then fails must leave selected.
    const std::optional<selection_t>& Selected() const { return selected_; }

private:
    std::mt19937 engine_;
    std::optional<selection_t> selected_;
};
