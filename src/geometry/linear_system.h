// A square system of linear equations, solved by Gaussian elimination with partial pivoting.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

struct linear_system_t {
    struct row_t {
        std::vector<double> coefficients;
        double rhs = 0;
        size_t index = 0;  // Its place before solving.
    };

    // So many equations in as many variables, all zeros.
    explicit linear_system_t(size_t n);

    // The values of the variables; nothing when a pivot is smaller than epsilon. The rows are used up.
    std::optional<std::vector<double>> Solve(double epsilon);

    std::vector<row_t> rows;
    size_t failed_row = 0;  // The index of the row at which Solve stopped; the number of rows when it did not.
};
