// Turns a calibrated scan into a picture on a regular grid of longitudes and latitudes.
#include "raster/attachment/image.h"
#include "raster/warping/warping.h"

bool image_t::Rectify(progress_range_t progress) {
    // The calibration gives the centres of the outermost pixels. The warp wants one step more, to the far side of the
    // last pixel, and the bounds lie half a pixel back from that.
    const pixel_rect_t extent = source.warping->GetOutputSize(*source.picture);
    const auto x_steps = static_cast<float>(extent.width - 1);
    const auto y_steps = static_cast<float>(extent.height - 1);
    source.bounds.x1 += source.bounds.Width() / x_steps;
    source.bounds.y1 += source.bounds.Height() / y_steps;
    bounds = source.bounds;
    bounds.x0 -= 0.5f * bounds.Width() / x_steps;
    bounds.x1 -= 0.5f * bounds.Width() / x_steps;
    bounds.y0 -= 0.5f * bounds.Height() / y_steps;
    bounds.y1 -= 0.5f * bounds.Height() / y_steps;

    const progress_range_t warping{progress.PercentAt(5, 100), progress.PercentAt(90, 100)};
    std::unique_ptr<CImageBuffer> picture = source.warping->Warp(*source.picture, source.bounds, warping);
    if (!picture)
        return false;
    FillPyramid(std::move(picture));
    SetProgress(progress.to);
    return true;
}
