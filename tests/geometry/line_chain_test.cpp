#include "geometry/line_chain.h"

#include <gtest/gtest.h>

#include "geodesy/distance.h"
#include "support/random_rings.h"

namespace {

using chain_t = std::vector<chain_link_t>;

// The rule itself: every pass looks at all pairs.
chain_t ChainByAllPairs(std::span<const line_ends_t> lines) {
    std::vector<chain_t> pieces;
    for (size_t line = 0; line < lines.size(); ++line)
        pieces.push_back({{line}});
    const auto end_of = [&](const chain_t& piece, bool last) {
        const chain_link_t link = last ? piece.back() : piece.front();
        return last != link.reversed ? lines[link.line].last : lines[link.line].first;
    };
    constexpr std::pair<bool, bool> kLastOfQAndP[] = {{true, false}, {false, true}, {false, false}, {true, true}};
    while (pieces.size() > 1) {
        std::tuple<float, size_t, size_t, size_t> best{INFINITY, 0, 0, 0};
        for (size_t q = 0; q < pieces.size(); ++q) {
            for (size_t p = 0; p < q; ++p) {
                for (size_t choice = 0; const auto& [q_last, p_last] : kLastOfQAndP)
                    best = std::min(
                        best, {DistanceWgs84(end_of(pieces[q], q_last), end_of(pieces[p], p_last)), q, p, choice++});
            }
        }
        const auto [distance, q, p, choice] = best;
        const auto [q_last, p_last] = kLastOfQAndP[choice];
        if (q_last == p_last) {
            std::ranges::reverse(pieces[q]);
            for (chain_link_t& link : pieces[q])
                link.reversed = !link.reversed;
        }
        pieces[q].insert(p_last ? pieces[q].begin() : pieces[q].end(), pieces[p].begin(), pieces[p].end());
        pieces.erase(pieces.begin() + p);
    }
    return pieces[0];
}

TEST(ChainLines, GluesTheNearestEndsFirst) {
    const line_ends_t lines[] = {{{0, 0}, {1, 0}}, {{3, 0}, {2, 0}}, {{1, 0}, {2, 0}}};
    EXPECT_EQ(ChainLines(lines), (chain_t{{1, false}, {2, true}, {0, true}}));
    const line_ends_t over_the_date_line[] = {{{179.9f, 0}, {178, 0}}, {{-179.9f, 0}, {170, 0}}};
    EXPECT_EQ(ChainLines(over_the_date_line), (chain_t{{1, true}, {0, false}}));
}

TEST(ChainLines, BreaksTiesAsTheSearchOfAllPairsDoes) {
    for (unsigned seed = 0; seed < 30; ++seed) {
        random_rings_t random(seed);
        std::vector<line_ends_t> lines(2 + random.Below(40));
        for (line_ends_t& line : lines) {
            const std::vector<point_t> points = random.Scribble(seed % 2 ? 5 : 500, 1.0f / 1024, {37, 55});
            line = {points[0], points[1]};
        }
        EXPECT_EQ(ChainLines(lines), ChainByAllPairs(lines)) << seed;
    }
}

// The search looks near each end first, in a box that must widen toward the poles and wrap at the date line.
TEST(ChainLines, FindsTheNearestEndsAlsoByThePoleAndOverTheDateLine) {
    const struct {
        point_t corner;
        float step;
    } regions[] = {
        {{-180, 87}, 1.0f / 16}, {{-10, 89.99f}, 1.0f / 8192}, {{179.5f, 60}, 1.0f / 64}, {{-180, -90}, 5.625f}};
    for (const auto& [corner, step] : regions) {
        for (unsigned seed = 0; seed < 20; ++seed) {
            random_rings_t random(seed);
            std::vector<line_ends_t> lines(2 + random.Below(40));
            for (line_ends_t& line : lines) {
                std::vector<point_t> points = random.Scribble(64, step, corner);
                for (point_t& point : points)
                    point = {point.x > 180 ? point.x - 360 : point.x, std::min(point.y, 90.0f)};
                line = {points[0], points[1]};
            }
            EXPECT_EQ(ChainLines(lines), ChainByAllPairs(lines)) << corner.x << ' ' << corner.y << ' ' << seed;
        }
    }
}

}  // namespace
