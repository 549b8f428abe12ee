#include "geometry/line_chain.h"

#include <optional>
#include <queue>

#include "geodesy/distance.h"
#include "geometry/box_index.h"

namespace {

// Line n has the ends 2n and 2n + 1.
struct end_t {
    point_t point;
    size_t piece = 0;
    std::optional<size_t> glued_to;
};

// Lines glued so far, by their two free ends.
struct piece_t {
    size_t first;
    size_t last;
};

// Two pieces that could be glued, by their places in the list; the least goes first.
struct pair_t {
    float distance;
    size_t later;
    size_t earlier;

    auto operator<=>(const pair_t&) const = default;
};

// Holds all that lies within so many metres.
rect_t Surroundings(point_t centre, float metres) {
    constexpr float kShortestDegree = 110000;
    constexpr float kRounding = 2e-5f;
    constexpr float kAll = 1000;
    const float dy = metres / kShortestDegree + kRounding;
    const float latitude = std::abs(centre.y) + dy;
    const float dx = latitude < 89 ? dy / XScaleAt(latitude) : kAll;
    return rect_t{centre.x, centre.y, centre.x, centre.y}.Inflated(std::abs(centre.x) + dx < 180 ? dx : kAll, dy);
}

class chainer_t {
public:
    explicit chainer_t(std::span<const line_ends_t> lines) {
        for (size_t line = 0; line < lines.size(); ++line) {
            ends_.push_back({lines[line].first, line});
            ends_.push_back({lines[line].last, line});
            pieces_.push_back({2 * line, 2 * line + 1});
        }
    }

    // Gluing only makes an end's best pair worse, so the queue may hold stale ones: they are renewed when they come up.
    std::vector<chain_link_t> Run() {
        using entry_t = std::pair<pair_t, size_t>;
        std::priority_queue<entry_t, std::vector<entry_t>, std::greater<>> queue;
        for (size_t end = 0; end < ends_.size(); ++end)
            queue.emplace(pair_t{}, end);
        size_t indexed_pieces = SIZE_MAX;
        for (size_t pieces = pieces_.size(); pieces > 1;) {
            if (pieces < indexed_pieces / 2) {
                IndexFreeEnds();
                indexed_pieces = pieces;
            }
            const auto [known, end] = queue.top();
            queue.pop();
            if (ends_[end].glued_to)
                continue;
            const pair_t best = BestPairOf(end, known.distance);
            if (best <= known) {
                Glue(best.earlier, best.later);
                --pieces;
            }
            queue.emplace(best, end);
        }

        std::vector<chain_link_t> chain;
        for (std::optional<size_t> end = pieces_.back().first; end; end = ends_[*end ^ 1].glued_to)
            chain.push_back({*end / 2, *end % 2 != 0});
        return chain;
    }

private:
    float Distance(size_t later_end, size_t earlier_end) const {
        return DistanceWgs84(ends_[later_end].point, ends_[earlier_end].point);
    }

    void IndexFreeEnds() {
        std::vector<box_index_t::item_t> items;
        for (size_t end = 0; end < ends_.size(); ++end) {
            if (!ends_[end].glued_to)
                items.push_back({BoundsOf({&ends_[end].point, 1}), end});
        }
        index_.emplace(std::move(items));
    }

    // There must be another piece.
    pair_t BestPairOf(size_t end, float at_least) const {
        const size_t own = ends_[end].piece;
        std::optional<pair_t> best;
        for (float radius = at_least + 1;; radius = best ? best->distance : radius * 3) {
            index_->ForEachMeeting(Surroundings(ends_[end].point, radius), [&](size_t other) {
                const size_t piece = ends_[other].piece;
                if (ends_[other].glued_to || piece == own)
                    return;
                const pair_t pair =
                    piece < own ? pair_t{Distance(end, other), own, piece} : pair_t{Distance(other, end), piece, own};
                best = std::min(best.value_or(pair), pair);
            });
            if (best && best->distance <= radius)
                return *best;
        }
    }

    // The nearest ends of the two; of equally near ones, rather those that reverse nothing.
    std::pair<size_t, size_t> ChooseJoinEnds(piece_t p, piece_t q) const {
        const std::pair<size_t, size_t> choices[] = {
            {p.first, q.last}, {p.last, q.first}, {p.first, q.first}, {p.last, q.last}};
        return std::ranges::min(choices, {}, [&](const auto& ends) { return Distance(ends.second, ends.first); });
    }

    void Glue(size_t earlier, size_t later) {
        const piece_t p = pieces_[earlier];
        piece_t& q = pieces_[later];
        const auto [p_end, q_end] = ChooseJoinEnds(p, q);
        ends_[p_end].glued_to = q_end;
        ends_[q_end].glued_to = p_end;
        const size_t far_end = q_end == q.first ? q.last : q.first;
        q = p_end == p.last ? piece_t{p.first, far_end} : piece_t{far_end, p.last};
        ends_[q.first].piece = ends_[q.last].piece = later;
    }

    std::vector<end_t> ends_;
    std::vector<piece_t> pieces_;
    std::optional<box_index_t> index_;
};

}  // namespace

std::vector<chain_link_t> ChainLines(std::span<const line_ends_t> lines) {
    return lines.empty() ? std::vector<chain_link_t>() : chainer_t(lines).Run();
}
