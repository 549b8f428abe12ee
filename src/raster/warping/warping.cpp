#include "raster/warping/warping.h"

#include <vector>

#include "core/log.h"
#include "core/numeric.h"
#include "geometry/fits.h"

namespace {

constexpr double kRadiansPerDegree = 0.017453293005625408;
// In radians. A scan that is turned by less keeps its size.
constexpr double kMaxIgnoredTurn = 0.3;

std::array<float, 4> Component(const corners_t& points, float point_t::*axis) {
    return {points[0].*axis, points[1].*axis, points[2].*axis, points[3].*axis};
}

// Through the first three corners.
std::optional<bilinear_component_t> FitPlane(const corners_t& positions, const std::array<float, 4>& values) {
    const auto fit = FitAffineComponent({positions[0], positions[1], positions[2]}, {values[0], values[1], values[2]});
    if (!fit)
        return std::nullopt;
    // The fit's own constant is a float, which for a fine scan is whole pixels off.
    const double constant = values[0] - double{fit->a} * positions[0].x - double{fit->b} * positions[0].y;
    return bilinear_component_t{fit->a, fit->b, 0, constant};
}

template <typename Pixel>
constexpr Pixel kOutside = {255, 0};
template <>
constexpr color_pixel_t kOutside<color_pixel_t> = {255, 255, 255, 0};

}  // namespace

bool CAdaptWarping::Fit(projection_t projection, const corners_t& pixels, const corners_t& positions) {
    *this = {};
    const bool is_cylindrical = projection == projection_t::kLatitudeLongitude || projection == projection_t::kMercator;
    if (!FitPlanes(!is_cylindrical, pixels, positions)) {
        LogWarning("Some points belong to a line.");
        return false;
    }
    const rect_t box = BoundsOf(positions);
    const double middle = box.Center().y * kRadiansPerDegree;
    if (projection == projection_t::kMercator)
        BendMeridians(box);
    else if (projection == projection_t::kTransverseMercator)
        BendParallels(box, by_ * std::sin(middle) * 0.25 * kPiFloat / 180);
    else if (!is_cylindrical && by_ != 0)
        BendParallels(box, -0.5 * std::cos(middle) * std::cos(middle) * ax_ * dx_ / by_);
    ReportResiduals(pixels, positions);
    return true;
}

bool CAdaptWarping::FitPlanes(bool bilinear, const corners_t& pixels, const corners_t& positions) {
    const std::array<float, 4> columns = Component(pixels, &point_t::x);
    const auto x = bilinear ? FitBilinearComponent(positions, columns) : FitPlane(positions, columns);
    const auto y = FitPlane(positions, Component(pixels, &point_t::y));
    if (!x || !y)
        return false;
    ax_ = x->a;
    bx_ = x->b;
    cx_ = x->k;
    dx_ = x->c;
    ay_ = y->a;
    by_ = y->b;
    cy_ = y->k;
    return true;
}

// Mercator's stretch towards the pole, as a parabola that vanishes on the box's north and south edges.
void CAdaptWarping::BendMeridians(const rect_t& box) {
    const double south = box.y0 * kRadiansPerDegree;
    const double north = box.y1 * kRadiansPerDegree;
    fy_ = by_ * std::tan(south) * 0.5 * kPiFloat / 180;
    by_ -= fy_ * (double{box.y0} + box.y1);
    cy_ += fy_ * box.y0 * box.y1;

    if (box.y0 * box.y1 < 0)
        LogWarning("Mercator projection transform may have large distorsion for this map.");
    const double span = north - south;
    const double cos_squared = std::cos(south) * std::cos(south);
    const double remainder =
        std::tan(north) - std::tan(south) - span / cos_squared - span * span * std::tan(south) / cos_squared;
    if (const double distortion = remainder * by_ * box.Height(); std::abs(distortion) >= 1) {
        LogWarning(
            "Mercator projection transform is based on quadratic approximation. "
            "Distorsion in center of image may be about %.1f (in pixels).",
            distortion);
    }
}

// The parallels become parabolas that keep their place on the box's west and east edges.
void CAdaptWarping::BendParallels(const rect_t& box, double curvature) {
    ey_ = curvature;
    ay_ -= ey_ * (double{box.x0} + box.x1);
    cy_ += ey_ * box.x0 * box.x1;
}

void CAdaptWarping::ReportResiduals(const corners_t& pixels, const corners_t& positions) const {
    for (int i = 0; i < std::ssize(pixels); ++i) {
        const double dx = pixels[i].x - MapX(positions[i].x, positions[i].y);
        const double dy = pixels[i].y - MapY(positions[i].x, positions[i].y);
        if (dx * dx + dy * dy >= 1)
            LogWarning("Distorsion in image corner #%d is %.1f, %.1f (in pixels).", i + 1, dx, dy);
    }
}

double CAdaptWarping::MapX(double longitude, double latitude) const {
    return (ax_ + dx_ * latitude) * longitude + bx_ * latitude + cx_;
}

double CAdaptWarping::MapY(double longitude, double latitude) const {
    return (ey_ * longitude + ay_) * longitude + (fy_ * latitude + by_) * latitude + cy_;
}

pixel_rect_t CAdaptWarping::GetOutputSize(const CImageBuffer& source) const {
    const double turn = std::abs(std::atan2(ay_, ax_));
    if (!(turn > kMaxIgnoredTurn))
        return source.Extent();
    const double along = std::abs(std::cos(turn));
    const double across = std::sin(turn);
    return {0, 0, RoundToInt(along * source.Width() + across * source.Height()),
            RoundToInt(along * source.Height() + across * source.Width())};
}

template <typename Pixel>
bool CAdaptWarping::WarpInto(CImageBuffer& target, const CImageBuffer& source, const rect_t& area,
                             progress_range_t progress) const {
    // What depends on the longitude alone.
    struct column_t {
        double longitude, row_part;
    };
    std::vector<column_t> columns(target.Width());
    for (int i = 0; i < target.Width(); ++i) {
        const double longitude = area.x0 + double{area.Width()} * i / target.Width();
        columns[i] = {longitude, (ey_ * longitude + ay_) * longitude};
    }

    const double width = source.Width();
    const double height = source.Height();
    std::vector<const Pixel*> rows(source.Height());
    for (int y = 0; y < source.Height(); ++y)
        rows[y] = source.Row<Pixel>(y).data();

    for (int from_bottom = 0; from_bottom < target.Height(); ++from_bottom) {
        if (g_CancelFlag)
            return false;
        const double latitude = area.y0 + double{area.Height()} * from_bottom / target.Height();
        const double x_slope = ax_ + dx_ * latitude;
        const double x_base = MapX(0, latitude) + 0.5;
        const double y_base = MapY(0, latitude) + 0.5;
        Pixel* out = target.Row<Pixel>(target.Height() - 1 - from_bottom).data();
        for (const column_t& column : columns) {
            const double x = column.longitude * x_slope + x_base;
            const double y = column.row_part + y_base;
            const bool inside = x >= 0 && x < width && y >= 0 && y < height;
            *out++ = inside ? rows[static_cast<int>(y)][static_cast<int>(x)] : kOutside<Pixel>;
        }
        progress.Report(from_bottom, target.Height());
    }
    return true;
}

std::unique_ptr<CImageBuffer> CAdaptWarping::Warp(const CImageBuffer& source, const rect_t& area,
                                                  progress_range_t progress) const {
    const pixel_rect_t extent = GetOutputSize(source);
    auto target = std::make_unique<CImageBuffer>(extent.width, extent.height, source.Format());
    const bool done =
        source.WithPixelType([&]<typename Pixel>(Pixel) { return WarpInto<Pixel>(*target, source, area, progress); });
    return done ? std::move(target) : nullptr;
}
