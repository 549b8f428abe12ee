#include "devices/gps/fix_display.h"

#include "core/format.h"
#include "core/units.h"

namespace {

constexpr const char* kKindNames[] = {"Invalid", "Unknown", "2D",        "3D",        "2D diff", "3d diff",
                                      "Prec",    "RTK",     "Float RTK", "Estimated", "Manual",  "Simulation"};
// Of the view's width and height.
constexpr float kEdgeShare = 0.15f;

std::string WithError(const std::string& value, const quantity_text_t& error) {
    return Format("%s ± %s %s", value.c_str(), error.text.c_str(), error.unit.c_str());
}

}  // namespace

fix_texts_t DescribeFix(const gps_fix_t& fix) {
    fix_texts_t texts;
    if (fix.position) {
        texts.position = FormatPosition(*fix.position);
        if (fix.horizontal_error)
            texts.position = WithError(texts.position, FormatDistance(*fix.horizontal_error));
    }
    if (fix.speed)
        texts.speed = FormatSpeed(*fix.speed).WithUnit();
    if (fix.altitude) {
        const quantity_text_t altitude = FormatElevation(*fix.altitude);
        texts.altitude =
            fix.vertical_error ? WithError(altitude.text, FormatElevation(*fix.vertical_error)) : altitude.WithUnit();
    }
    if (fix.kind || fix.satellites)
        texts.kind = kKindNames[static_cast<size_t>(fix.kind.value_or(fix_kind_t::kUnknown))];
    if (fix.satellites)
        texts.satellites = std::to_string(*fix.satellites);
    return texts;
}

bool IsNearEdge(point_t position, const rect_t& visible) {
    return !visible.Inflated(-kEdgeShare * visible.Width(), -kEdgeShare * visible.Height()).ContainsPoint(position);
}
