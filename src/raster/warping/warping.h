// Where a position of the map lies in a scan: two low-order polynomials through the scan's four calibrated corners.
#pragma once

#include <array>
#include <memory>

#include "core/coordinates.h"
#include "core/progress.h"
#include "raster/image/image_buffer.h"

enum class projection_t { kLatitudeLongitude, kMercator, kTransverseMercator, kLambertConic, kAlbersConic };

using corners_t = std::array<point_t, 4>;

class CAdaptWarping {
public:
    // False when the points determine no fit. That, and a fit that is a pixel or more off, is logged.
    bool Fit(projection_t projection, const corners_t& pixels, const corners_t& positions);

    // The column, and the row from the top; whole numbers are the centres of pixels.
    double MapX(double longitude, double latitude) const;
    double MapY(double longitude, double latitude) const;

    // What the picture needs when it is turned north up.
    pixel_rect_t GetOutputSize(const CImageBuffer& source) const;
    // The area, north up, in the source's format; where the scan does not reach, it is white and transparent. The
    // bottom left pixel shows the area's corner. Null when g_CancelFlag interrupted it.
    std::unique_ptr<CImageBuffer> Warp(const CImageBuffer& source, const rect_t& area, progress_range_t progress) const;

private:
    bool FitPlanes(bool bilinear, const corners_t& pixels, const corners_t& positions);
    void BendMeridians(const rect_t& box);
    void BendParallels(const rect_t& box, double curvature);
    void ReportResiduals(const corners_t& pixels, const corners_t& positions) const;
    template <typename Pixel>
    bool WarpInto(CImageBuffer& target, const CImageBuffer& source, const rect_t& area,
                  progress_range_t progress) const;

    // With x the longitude and y the latitude, the column is ax x + bx y + cx + dx x y, and the row is
    // ay x + by y + cy + ey x^2 + fy y^2. In double, as far from the origin the terms nearly cancel.
    double ax_ = 0, bx_ = 0, cx_ = 0, dx_ = 0;
    double ay_ = 0, by_ = 0, cy_ = 0, ey_ = 0, fy_ = 0;
};
