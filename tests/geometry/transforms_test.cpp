#include "geometry/transforms.h"

#include <gtest/gtest.h>

#include "geometry/fits.h"
#include "geometry/linear_system.h"

namespace {

TEST(Affine, ComposesInnerFirstAndInverts) {
    const affine_t outer = {2, 1, 3, 2, 5, -7};
    const affine_t inner = {0, -1, 4, 3, 1, 2};
    EXPECT_EQ(outer.Apply({1, 10}), (point_t{17, 16}));
    EXPECT_EQ(outer.Compose(inner).Apply({1, 10}), outer.Apply(inner.Apply({1, 10})));
    EXPECT_EQ(inner.Compose(inner.Invert().value()), affine_t());
    EXPECT_FALSE((affine_t{1, 2, 2, 4, 0, 0}.Invert()));
}

TEST(Quadratic, StaysExactFarFromTheOrigin) {
    EXPECT_EQ((quadratic_t{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}.Apply({2, 3})), (point_t{170, 238}));
    // y' = y + 3.3 (y - 55)^2, multiplied out.
    const quadratic_t bend = {.m3 = 1 - 3.3 * 110, .m5 = 3.3 * 55 * 55, .m11 = 3.3};
    EXPECT_EQ(bend.Apply({37, 55}), (point_t{37, 55}));
}

TEST(Fits, AffinePassesThroughItsPoints) {
    const auto fit = FitAffineComponent({{{1, 1}, {1, 3}, {5, 2}}}, {4, -2, 9}).value();
    EXPECT_EQ(std::tuple(fit.a, fit.b, fit.c), std::tuple(2.f, -3.f, 5.f));
    EXPECT_FALSE(FitAffineComponent({{{0, 0}, {1, 2}, {3, 6}}}, {1, 2, 4}));
}

TEST(Fits, BilinearPassesThroughItsPoints) {
    const std::array<point_t, 4> quadrangles[] = {
        {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}}, {{{37.5f, 55.7f}, {37.51f, 55.8f}, {37.62f, 55.79f}, {37.6f, 55.71f}}}};
    const std::array<float, 4> targets = {10, 25, 4000, 3900};
    for (const auto& corners : quadrangles) {
        const auto [a, b, c, k] = FitBilinearComponent(corners, targets).value();
        for (size_t i = 0; i < corners.size(); ++i)
            EXPECT_NEAR(a * corners[i].x + b * corners[i].y + c * corners[i].x * corners[i].y + k, targets[i], 1e-4);
    }
    EXPECT_FALSE(FitBilinearComponent({{{1, 0}, {1, 1}, {1, 2}, {1, 5}}}, targets));
    EXPECT_FALSE(FitBilinearComponent({{{0, 0}, {1, 1}, {2, 2}, {5, 5}}}, targets));
}

linear_system_t System(const std::vector<std::vector<double>>& equations) {
    linear_system_t system(equations.size());
    for (auto& row : system.rows) {
        row.coefficients.assign(equations[row.index].begin(), equations[row.index].end() - 1);
        row.rhs = equations[row.index].back();
    }
    return system;
}

TEST(LinearSystem, PivotsAndNamesTheRowThatFails) {
    EXPECT_EQ(System({{0, 2, 1, 7}, {1, 1, 1, 6}, {4, 0, -2, -2}}).Solve(1e-20), (std::vector<double>{1, 2, 3}));

    linear_system_t singular = System({{1, 2, 1, 1}, {2, 4, 0, 1}, {1, 2, 5, 1}});
    EXPECT_FALSE(singular.Solve(1e-20));
    EXPECT_EQ(singular.failed_row, 0u);
}

}  // namespace
