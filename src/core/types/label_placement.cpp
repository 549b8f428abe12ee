#include "core/types/label_placement.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "core/host.h"
#include "core/numeric.h"
#include "core/rgn.h"
#include "core/types/type_set.h"

namespace {

constexpr int kCellWidth = 8;
constexpr int kEstimatedCharWidth = 6;
constexpr int kEstimatedHeight = 14;

float SquaredDistance(point_t a, point_t b, float x_scale) {
    const float dx = (b.x - a.x) * x_scale;
    const float dy = b.y - a.y;
    return dx * dx + dy * dy;
}

// The first of equals; `from` itself when all points coincide.
size_t FarthestPoint(std::span<const point_t> points, size_t from, float x_scale) {
    size_t farthest = from;
    float largest = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const float distance = SquaredDistance(points[from], points[i], x_scale);
        if (distance > largest) {
            largest = distance;
            farthest = i;
        }
    }
    return farthest;
}

void PlaceOnSegment(rgn_t& object, point_t a, point_t b, float x_scale) {
    object.label_anchor = {(a.x + b.x) / 2, (a.y + b.y) / 2};
    object.label_angle = static_cast<int8_t>(LabelAngle(b.y - a.y, (b.x - a.x) * x_scale));
    object.SetFlag(kRgnLabelPlaced);
}

void PlaceAtMean(rgn_t& object) {
    // Sums in single precision would put the label of a large polygon hundreds of metres off.
    double x = 0;
    double y = 0;
    size_t count = 0;
    for (const rgn_element_t& element : object.elements) {
        if (element.deleted)
            continue;
        for (const point_t point : element.points) {
            x += point.x;
            y += point.y;
        }
        count += element.points.size();
    }
    if (count == 0)
        return;
    object.label_anchor = {static_cast<float>(x / count), static_cast<float>(y / count)};
    object.label_angle = 0;
    object.SetFlag(kRgnLabelPlaced);
}

void PlaceHalfway(rgn_t& object, std::span<const point_t> points) {
    const float x_scale = XScaleAt(points[0].y);
    const auto length_before = [&](size_t i) { return std::sqrt(SquaredDistance(points[i - 1], points[i], x_scale)); };
    double total = 0;
    for (size_t i = 1; i < points.size(); ++i)
        total += length_before(i);
    double walked = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        walked += length_before(i);
        if (walked > total / 2)
            return PlaceOnSegment(object, points[i - 1], points[i], x_scale);
    }
}

uint8_t SaturateToByte(size_t value) {
    return static_cast<uint8_t>(std::min<size_t>(value, UINT8_MAX));
}

}  // namespace

int LabelAngle(float dy, float dx) {
    auto angle = static_cast<float>(std::atan2(double{dy}, double{dx}));
    if (angle >= kPiFloat / 2)
        angle -= kPiFloat;
    if (angle < -kPiFloat / 2)
        angle += kPiFloat;
    return RoundToInt(angle / kPiFloat * 180);
}

void MeasureLabel(rgn_t& object) {
    std::string_view text = object.label;
    // What remains of a shield's code stands in for its frame.
    for (const std::string_view shield : {"~[0x2", "~[0x0"}) {
        if (object.label.View().starts_with(shield))
            text.remove_prefix(shield.size());
    }

    text_size_t size;
    if (object.label.IsEmpty())
        size = {0, 0};
    else if (object.extent == 0)
        size = {kEstimatedCharWidth * text.size(), kEstimatedHeight};
    else
        size = MeasureLabelText(object.type_record ? object.type_record->label_font : label_font_t::kInterface, text);
    object.label_width = SaturateToByte((size.width + kCellWidth - 1) / kCellWidth);
    object.label_height = SaturateToByte(size.height);
}

void PlaceLabelAtPoint(rgn_t& object) {
    const auto origin = std::ranges::find(object.origins, false, &rgn_origin_t::deleted);
    if (origin == object.origins.end()) {
        PlaceAtMean(object);
    } else {
        object.label_anchor = origin->point;
        object.SetFlag(kRgnLabelPlaced);
    }
    MeasureLabel(object);
}

void PlaceLabelAlongMiddle(rgn_t& object) {
    const rgn_element_t* element = object.FindElement(object.CountElements() / 2);
    if (element && element->points.size() >= 2)
        PlaceHalfway(object, element->points);
    MeasureLabel(object);
}

void PlaceLabelAcrossExtent(rgn_t& object) {
    const rgn_element_t* element = object.FindElement(0);
    if (element && element->points.size() >= 2) {
        const std::vector<point_t>& points = element->points;
        const float x_scale = XScaleAt(points[0].y);
        const size_t start = FarthestPoint(points, FarthestPoint(points, 0, x_scale), x_scale) / 2;
        PlaceOnSegment(object, points[start], points[start + 1], x_scale);
    }
    MeasureLabel(object);
}
