#include "geometry/fits.h"

namespace {

// A control point and its target value, relative to the first of them.
struct offset_t {
    double x, y, xy, target;
};

template <size_t Count>
std::array<offset_t, Count - 1> Offsets(const std::array<point_t, Count>& sources,
                                        const std::array<float, Count>& targets) {
    std::array<offset_t, Count - 1> offsets;
    for (size_t i = 1; i < Count; ++i) {
        const double x = double{sources[i].x} - sources[0].x;
        const double y = double{sources[i].y} - sources[0].y;
        offsets[i - 1] = {x, y, x * y, double{targets[i]} - targets[0]};
    }
    return offsets;
}

offset_t EliminateX(const offset_t& row, const offset_t& pivot) {
    return {0, row.y * pivot.x - pivot.y * row.x, row.xy * pivot.x - pivot.xy * row.x,
            row.target * pivot.x - pivot.target * row.x};
}

}  // namespace

std::optional<affine_component_t> FitAffineComponent(const std::array<point_t, 3>& sources,
                                                     const std::array<float, 3>& targets) {
    const auto [p, q] = Offsets(sources, targets);
    const double determinant = p.x * q.y - p.y * q.x;
    if (determinant == 0)
        return std::nullopt;
    const auto a = static_cast<float>((p.target * q.y - q.target * p.y) / determinant);
    const auto b = static_cast<float>((p.x * q.target - q.x * p.target) / determinant);
    // Taken from the rounded factors, the constant makes up for their rounding.
    const auto c = static_cast<float>(targets[0] - double{a} * sources[0].x - double{b} * sources[0].y);
    return affine_component_t{a, b, c};
}

std::optional<bilinear_component_t> FitBilinearComponent(const std::array<point_t, 4>& sources,
                                                         const std::array<float, 4>& targets) {
    auto rows = Offsets(sources, targets);
    std::swap(rows[0], *std::ranges::max_element(rows, {}, [](const offset_t& row) { return std::abs(row.x); }));
    const offset_t& pivot = rows[0];
    const offset_t p = EliminateX(rows[1], pivot);
    const offset_t q = EliminateX(rows[2], pivot);
    const double determinant = p.y * q.xy - q.y * p.xy;
    if (determinant == 0)
        return std::nullopt;
    const double c = (p.y * q.target - q.y * p.target) / determinant;
    const double b = (p.target * q.xy - q.target * p.xy) / determinant;
    const double a = (pivot.target - b * pivot.y - c * pivot.xy) / pivot.x;

    // From the first point back to the origin.
    const double x0 = sources[0].x;
    const double y0 = sources[0].y;
    return bilinear_component_t{a - c * y0, b - c * x0, c, targets[0] - a * x0 - b * y0 + c * x0 * y0};
}
