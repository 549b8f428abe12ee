// The meridians and parallels that are drawn over the view.
#pragma once

#include <string>
#include <vector>

// The smallest round step that is at least `degrees`, from one minute to 180 degrees.
double GridStepDegrees(double degrees);
// Whole degrees, with minutes when the step is below one degree; no hemisphere.
std::string FormatGridLabel(float value, float step);

struct grid_line_t {
    int pixel;
    std::string label;
};

// Those that cross the view now: the meridians with their x, the parallels with their y.
std::vector<grid_line_t> VisibleMeridians();
std::vector<grid_line_t> VisibleParallels();
