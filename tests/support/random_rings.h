// Seeded random polygons, for the tests of the clipping algorithms.
#pragma once

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "core/coordinates.h"

// The standard distributions differ between libraries; the generator does not.
class random_rings_t {
public:
    explicit random_rings_t(unsigned seed) : generator_(seed) {}

    int Below(int count) { return static_cast<int>(generator_() % count); }
    float Between(float low, float high) { return low + (high - low) * static_cast<float>(Below(1 << 20)) / (1 << 20); }

    // Three to nine points of a square grid with so many steps: the ring crosses and touches itself.
    std::vector<point_t> Scribble(int steps, float step_size, point_t corner = {}) {
        std::vector<point_t> ring(3 + Below(7));
        for (point_t& point : ring) {
            point.x = corner.x + step_size * static_cast<float>(Below(steps + 1));
            point.y = corner.y + step_size * static_cast<float>(Below(steps + 1));
        }
        return ring;
    }

    // A simple ring whose points lie between the two radii, and which holds the circle of 0.9 times the smaller.
    std::vector<point_t> Star(point_t centre, float inner, float outer) {
        std::vector<point_t> ring(8 + Below(40));
        for (size_t i = 0; i < ring.size(); ++i) {
            const double angle = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(ring.size());
            const float radius = Between(inner, outer);
            ring[i] = {centre.x + radius * static_cast<float>(std::cos(angle)),
                       centre.y + radius * static_cast<float>(std::sin(angle))};
        }
        return ring;
    }

private:
    std::mt19937 generator_;
};
