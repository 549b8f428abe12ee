#include "raster/contours/contours.h"

#include "core/document.h"
#include "core/message_boxes.h"
#include "core/numeric.h"
#include "core/units.h"
#include "editing/undo.h"
#include "geometry/predicates.h"
#include "raster/contours/contour_tracer.h"

namespace {

using contouring::contour_line_t;

constexpr uint16_t kMinorContour = 0x20;
constexpr uint16_t kIntermediateContour = 0x21;
constexpr uint16_t kMajorContour = 0x22;
// From a land contour to the depth contour of the same weight.
constexpr uint16_t kDepthContourShift = 3;

// Of the contour at `multiple` intervals above the sea.
uint16_t ContourType(int64_t multiple, contour_step_t step) {
    const int minor_steps = step == contour_step_t::kMajor ? 10 : step == contour_step_t::kIntermediate ? 5 : 1;
    const int64_t tenths = multiple * minor_steps;
    const uint16_t land = tenths % 10 == 0 ? kMajorContour : tenths % 5 == 0 ? kIntermediateContour : kMinorContour;
    return multiple < 0 ? land + kDepthContourShift : land;
}

double SquareMetresOf(std::span<const point_t> ring) {
    const rect_t box = BoundsOf(ring);
    const float x_scale = box.Width() > 0 && box.Height() > 0 ? XScaleAt(box.Center().y) : 1;
    return PolygonArea(ring) * kMetresPerDegree * kMetresPerDegree * x_scale;
}

bool PassesFilters(const contour_line_t& line, const contour_options_t& options) {
    if (line.points.size() < (line.closed ? 4 : 3))
        return false;
    if (line.closed && options.min_area > 0 && SquareMetresOf(line.points) < options.min_area)
        return false;
    return options.min_length <= 0 || PolylineLength(line.points) * kMetresPerDegree >= options.min_length;
}

class CGenerateContoursAction : public CWholeMapAction {
public:
    CGenerateContoursAction(const height_map_t& heights, contour_options_t options)
        : grid_(heights.grid), bounds_(heights.bounds), options_(std::move(options)) {}

    std::string GetName() const override { return "make contours"; }
    bool ReportsOwnErrors() const override { return true; }

    bool Execute() override {
        if (options_.levels.empty()) {
            LogWarning("No levels to generate selected.");
            SetStatusReady();
            return false;
        }
        PrepareDocument();
        SetStatusText("Generating contours...");
        const bool done = grid_->range.min >= grid_->range.max || TraceAllHeights();
        SetStatusReady();
        return done;
    }

private:
    void PrepareDocument() const {
        if (g_Map.type_set == &g_NullTypeSet)
            g_Map.type_set = options_.type_set;
        if (g_Map.levels.empty()) {
            g_Map.levels = {{24, 24}, {23, 23}};
            g_Map.zooms = {0, 1};
            g_Map.no_header = false;
        }
    }

    bool TraceAllHeights() const {
        const double interval = options_.interval / (options_.interval_unit == kFeet ? kFeetPerMetre : 1.0);
        // Heights are counted in intervals: adding up floats would give wrong multiples, and so wrong types.
        const int64_t first = -int64_t{FloorDoubleToInt(-grid_->range.min / interval)};
        const int64_t last = options_.only_one ? first : FloorDoubleToInt(grid_->range.max / interval);
        std::optional<contouring::tracer_t> tracer;
        try {
            tracer.emplace(*grid_, bounds_);
        } catch (const std::bad_alloc&) {
            ShowWarningBox("Can't allocate memory for the intermediate buffer");
            return false;
        }
        for (int64_t multiple = first; multiple <= last; ++multiple) {
            if (g_CancelFlag)
                return false;
            try {
                MarchHeightGrid(*tracer, static_cast<double>(multiple) * interval,
                                ContourType(multiple, options_.step));
            } catch (const std::bad_alloc&) {
                // The box says that this height lacks some of its lines; the others may still fit.
                ShowWarningBox("Can't allocate memory for the intermediate point");
            }
            progress_range_t().Report(multiple - first, last - first + 1);
        }
        return true;
    }

    void MarchHeightGrid(contouring::tracer_t& tracer, double metres, uint16_t type) const {
        const fstring label = Format("%0.2f", g_Map.header.Elevation == kFeet ? metres * kFeetPerMetre : metres);
        tracer.TraceContourLines(static_cast<float>(metres), [&](contour_line_t line) {
            if (options_.remove_spikes)
                contouring::RemoveSpikes(line);
            if (PassesFilters(line, options_))
                CreateContourObject(line.points, type, label);
        });
    }

    void CreateContourObject(const std::vector<point_t>& points, uint16_t type, const fstring& label) const {
        rgn_t& object = g_Map.NewRgn(kPolyline);
        object.SetType(*g_Map.type_set, type, kPolyline);
        object.label = label;
        for (const uint8_t level : options_.levels)
            object.elements.push_back({.points = points, .level = level});
        object.Refresh(g_Map, false);
    }

    std::shared_ptr<const height_grid_t> grid_;
    rect_t bounds_;
    contour_options_t options_;
};

}  // namespace

bool GenerateContours(const height_map_t& heights, const contour_options_t& options) {
    return heights.grid && options.interval > 0 && PerformAction<CGenerateContoursAction>(heights, options);
}
