#include "geometry/clip_output.h"

#include <algorithm>
#include <utility>

namespace {

out_contour_t& Holder(out_contour_t* contour) {
    out_contour_t* holder = contour;
    while (holder->proxy)
        holder = holder->proxy;
    while (contour != holder)
        contour = std::exchange(contour->proxy, holder);
    return *holder;
}

void Attach(out_contour_t& contour, chain_end_t end, out_vertex_t* left, out_vertex_t* right) {
    if (end == kLeftEnd)
        right->next = std::exchange(contour.left, left);
    else
        std::exchange(contour.right, right)->next = left;
}

}  // namespace

out_contour_t* clip_output_t::Start(clip_vertex_t at) {
    out_vertex_t* vertex = &vertices_.emplace_back(out_vertex_t{at});
    return &contours_.emplace_back(out_contour_t{vertex, vertex});
}

void clip_output_t::Add(out_contour_t* contour, chain_end_t end, clip_vertex_t at) {
    if (!contour)
        return;
    out_vertex_t* vertex = &vertices_.emplace_back(out_vertex_t{at});
    Attach(Holder(contour), end, vertex, vertex);
}

void clip_output_t::Join(out_contour_t* p, chain_end_t end, out_contour_t* q) {
    if (!p || !q)
        return;
    out_contour_t& giver = Holder(p);
    out_contour_t& taker = Holder(q);
    taker.hole = end == kLeftEnd;
    if (&giver == &taker)
        return;
    Attach(taker, end, giver.left, giver.right);
    giver.proxy = &taker;
}

clip_polygon_t clip_output_t::Result() const {
    clip_polygon_t result;
    for (auto contour = contours_.rbegin(); contour != contours_.rend(); ++contour) {
        if (contour->proxy)
            continue;
        std::vector<clip_vertex_t> ring;
        for (const out_vertex_t* vertex = contour->left; vertex; vertex = vertex->next)
            ring.push_back(vertex->at);
        std::ranges::reverse(ring);
        if (ring.size() > 2)
            result.push_back({std::move(ring), contour->hole});
    }
    return result;
}
