#include "formats/map/text/grid_point_writer.h"

#include <cmath>
#include <limits>

#include "formats/map/text/text_line.h"

namespace {

// More than the reader's sums of digits can err by, beyond the rounding of their result to a float.
constexpr double kReaderSlack = 1e-6;
// Beyond every coordinate.
constexpr double kLargestMagnitude = 512;
constexpr int kFloatDigits = std::numeric_limits<float>::digits;

// Below the magnitude, two half steps of a float and half of the last decimal stay within half a step of the grid.
double CheckedFrom(double grid_step, int decimals) {
    if (grid_step == 0)
        return std::numeric_limits<double>::infinity();
    const double room = grid_step / 2 - 0.5 / std::pow(10, decimals) - kReaderSlack;
    double magnitude = kLargestMagnitude;
    // Floats below the magnitude lie at most magnitude x 2^-24 from the next.
    while (magnitude > 0 && std::ldexp(magnitude, -kFloatDigits) >= room)
        magnitude /= 2;
    return magnitude;
}

}  // namespace

grid_point_writer_t::grid_point_writer_t(const type_set_t& type_set, const map_levels_t& levels, size_t level,
                                         int decimals)
    : type_set_(type_set),
      levels_(levels),
      level_(level),
      decimals_(decimals),
      checked_from_(CheckedFrom(type_set.GridStep(levels, level), decimals)) {}

void grid_point_writer_t::Put(CLineWriter& out, point_t point) const {
    fixed_text_t latitude(point.y, decimals_), longitude(point.x, decimals_);
    if (std::max(std::abs(point.x), std::abs(point.y)) >= checked_from_)
        Correct(point, latitude, longitude);
    out.Put("(", latitude.View(), ",", longitude.View(), ")");
}

void grid_point_writer_t::Correct(point_t point, fixed_text_t& latitude, fixed_text_t& longitude) const {
    point_t snapped = point;
    type_set_.SnapToGrid(levels_, level_, {&snapped, 1});
    if (snapped != point)
        return;
    if (ReadBack(point, &point_t::y, latitude.View()) != point)
        latitude = TextThatComesBack(point, &point_t::y);
    if (ReadBack(point, &point_t::x, longitude.View()) != point)
        longitude = TextThatComesBack(point, &point_t::x);
}

point_t grid_point_writer_t::ReadBack(point_t point, float point_t::*coordinate, std::string_view text) const {
    point.*coordinate = CRealReader().ParseReal(text).value_or(0);
    type_set_.SnapToGrid(levels_, level_, {&point, 1});
    return point;
}

fixed_text_t grid_point_writer_t::TextThatComesBack(point_t point, float point_t::*coordinate) const {
    const double value = point.*coordinate;
    for (int decimals = decimals_; decimals < fixed_text_t::kMaxDecimals; ++decimals) {
        // The decimals just below and just above the value: one of them is its rounding.
        const double half_unit = 0.5 / std::pow(10, decimals);
        for (const double near : {value - half_unit, value + half_unit}) {
            const fixed_text_t text(near, decimals);
            if (ReadBack(point, coordinate, text.View()) == point)
                return text;
        }
    }
    // Not reached on the grids of the type sets, where the decimals on one side or the other come back.
    return fixed_text_t(value, fixed_text_t::kMaxDecimals);
}
