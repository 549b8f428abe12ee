#include "geometry/transforms.h"

namespace {

// a x + b y + c, rounded once.
float Linear(double a, double x, double b, double y, double c = 0) {
    return static_cast<float>(a * x + b * y + c);
}

}  // namespace

point_t affine_t::Apply(point_t point) const {
    return {Linear(m0, point.x, m1, point.y, m4), Linear(m2, point.x, m3, point.y, m5)};
}

affine_t affine_t::Compose(const affine_t& inner) const {
    const point_t shift = Apply({inner.m4, inner.m5});
    return {.m0 = Linear(m0, inner.m0, m1, inner.m2),
            .m1 = Linear(m0, inner.m1, m1, inner.m3),
            .m2 = Linear(m2, inner.m0, m3, inner.m2),
            .m3 = Linear(m2, inner.m1, m3, inner.m3),
            .m4 = shift.x,
            .m5 = shift.y};
}

std::optional<affine_t> affine_t::Invert() const {
    const float determinant = Linear(m0, m3, -m1, m2);
    if (!std::isnormal(determinant))
        return std::nullopt;
    affine_t inverse{m3 / determinant, -m1 / determinant, -m2 / determinant, m0 / determinant};
    const point_t shift = inverse.Apply({-m4, -m5});
    inverse.m4 = shift.x;
    inverse.m5 = shift.y;
    return inverse;
}

point_t quadratic_t::Apply(point_t point) const {
    const double x = point.x;
    const double y = point.y;
    return {Linear(m0, x, m1, y, m4 + m6 * x * x + m7 * x * y + m8 * y * y),
            Linear(m2, x, m3, y, m5 + m9 * x * x + m10 * x * y + m11 * y * y)};
}
