#include "geometry/linear_system.h"

#include <algorithm>
#include <cmath>

linear_system_t::linear_system_t(size_t n) {
    for (size_t i = 0; i < n; ++i)
        rows.push_back({.coefficients = std::vector<double>(n), .index = i});
}

std::optional<std::vector<double>> linear_system_t::Solve(double epsilon) {
    const size_t n = rows.size();
    failed_row = n;
    for (size_t i = 0; i < n; ++i) {
        const auto magnitude = [i](const row_t& row) { return std::abs(row.coefficients[i]); };
        std::iter_swap(rows.begin() + i, std::ranges::max_element(rows.begin() + i, rows.end(), {}, magnitude));
        const row_t& pivot = rows[i];
        if (magnitude(pivot) < std::abs(epsilon) || magnitude(pivot) == 0) {
            failed_row = pivot.index;
            return std::nullopt;
        }
        for (size_t j = i + 1; j < n; ++j) {
            const double factor = rows[j].coefficients[i] / pivot.coefficients[i];
            for (size_t k = i + 1; k < n; ++k)
                rows[j].coefficients[k] -= factor * pivot.coefficients[k];
            rows[j].rhs -= factor * pivot.rhs;
        }
    }

    std::vector<double> values(n);
    for (size_t i = n; i-- > 0;) {
        double rest = rows[i].rhs;
        for (size_t k = i + 1; k < n; ++k)
            rest -= rows[i].coefficients[k] * values[k];
        values[i] = rest / rows[i].coefficients[i];
    }
    return values;
}
