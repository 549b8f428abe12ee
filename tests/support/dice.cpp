#include "support/dice.h"

#include "editing/element_actions.h"
#include "support/allocation_budget.h"

namespace {

constexpr int kSteps = 10007;

}  // namespace

int dice_t::Below(size_t count) {
    if (count == 0)
        throw nothing_to_choose_t();
    return static_cast<int>(engine_() % count);
}

fstring dice_t::Text() {
    return Below(5) == 0 ? "" : std::to_string(Below(kSteps));
}

int dice_t::Level() {
    return Below(std::max<size_t>(g_Map.levels.size(), 1) - 1);
}

point_t dice_t::Point() {
    const rect_t& box = g_Map.bbox;
    return {box.x0 + box.Width() * Below(kSteps) / kSteps, box.y0 + box.Height() * Below(kSteps) / kSteps};
}

point_t dice_t::Offset() {
    constexpr float kLongest = 0.02f;
    return {kLongest * (2.0f * Below(kSteps) / kSteps - 1), kLongest * (2.0f * Below(kSteps) / kSteps - 1)};
}

std::vector<point_t> dice_t::Points(int count) {
    std::vector<point_t> points;
    while (count-- > 0)
        points.push_back(Point());
    return points;
}

rgn_t& dice_t::Object() {
    return Object(static_cast<rgn_kind_t>(Below(kKindCount)));
}

rgn_t& dice_t::Object(rgn_kind_t kind) {
    std::vector<rgn_t*> objects;
    for (rgn_t& object : g_Map.objects[kind]) {
        if (!object.IsDeleted() && !object.IsGpsItem())
            objects.push_back(&object);
    }
    return *OneOf(objects);
}

int dice_t::Piece(const rgn_t& object) {
    std::vector<int> pieces;
    for (int i = 0; i < std::ssize(object.elements) + std::ssize(object.origins); ++i) {
        if (IsLivePiece(object, i))
            pieces.push_back(i);
    }
    return OneOf(pieces);
}

vertex_ref_t dice_t::Vertex(rgn_kind_t kind) {
    rgn_t& object = Object(kind);
    const int element = Piece(object);
    return {&object, element, Below(object.elements[element].points.size())};
}

void dice_t::Select() {
    const allocation_pause_t pause;
    selection_t items;
    for (int count = 1 + Below(4); count > 0; --count) {
        rgn_t& object = Object();
        items.push_back({&object, Flip() ? kWholeObject : Piece(object)});
    }
    Select(std::move(items));
}

void dice_t::Select(selection_t items) {
    const allocation_pause_t pause;
    g_Selection = items;
    selected_ = std::move(items);
}
