// The base of every conversion of coordinates: datum shifts and grids.
#pragma once

#include "core/coordinates.h"

// Immutable, so one object may serve every thread.
class CTransformationBase {
public:
    virtual ~CTransformationBase() = default;

    // A datum shift takes degrees on its datum to WGS 84; a grid takes easting and northing to degrees on its datum.
    [[nodiscard]] virtual point_t Transform(point_t point) const = 0;
};
