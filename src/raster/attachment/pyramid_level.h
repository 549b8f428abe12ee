// Which of an image's pictures is drawn at a given size.
#pragma once

#include "raster/attachment/image.h"

// The smallest level that is at least as wide or at least as high as the target. Null when the target is too small to
// show anything, or so large that single pixels would fill it.
const CImageBuffer* ChoosePyramidLevel(const image_t& image, int width, int height);
