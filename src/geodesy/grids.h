// Plane grids. Each takes an easting and a northing in metres to degrees on the grid's own datum.
#pragma once

#include <array>

#include "geodesy/ellipsoid.h"
#include "geodesy/transformation.h"

class CTransverseMercator : public CTransformationBase {
public:
    // `k0` is the scale on the central meridian; the angles are in degrees.
    CTransverseMercator(const ellipsoid_t& ellipsoid, double k0, double false_easting, double false_northing,
                        double central_meridian, double origin_latitude);

    point_t Transform(point_t point) const override;

private:
    double k0_;
    double false_easting_;
    double false_northing_;
    double central_meridian_;
    double origin_arc_;                   // Metres along the meridian from the equator to the latitude of origin.
    double radius_;                       // Of the sphere whose meridians are as long as the ellipsoid's.
    std::array<double, 6> to_conformal_;  // Of the series from the grid to that sphere.
    std::array<double, 6> to_geodetic_;   // Of the series from its latitudes to the ellipsoid's.
};

struct CUTM_North : CTransverseMercator {
    CUTM_North(const ellipsoid_t& ellipsoid, int zone);
};

struct CUTM_South : CTransverseMercator {
    CUTM_South(const ellipsoid_t& ellipsoid, int zone);
};

struct CBritishNationalGrid : CTransverseMercator {
    CBritishNationalGrid();
};

struct CIrishTMGrid : CTransverseMercator {
    CIrishTMGrid();
};

struct CSwedishRT90_25GonW : CTransverseMercator {
    CSwedishRT90_25GonW();
};

struct CItalyGrid1 : CTransverseMercator {
    CItalyGrid1();
};

struct CItalyGrid2 : CTransverseMercator {
    CItalyGrid2();
};

// The millions of any easting of the data name the 3-degree zone.
struct CDHDNGrid : CTransverseMercator {
    explicit CDHDNGrid(float sample_easting);
};

// The Russian Gauss-Krüger grid on Krasovsky's ellipsoid. The millions of any easting of the data name the 6-degree
// zone.
struct CS42Grid : CTransverseMercator {
    explicit CS42Grid(float sample_easting);
};

// An oblique Mercator projection, by way of a sphere that touches the ellipsoid at Bern.
class CSwissCoordinateSystem : public CTransformationBase {
public:
    CSwissCoordinateSystem();

    point_t Transform(point_t point) const override;

private:
    double e_;
    double radius_;
    double alpha_;            // Longitudes on the sphere per longitude on the ellipsoid.
    double sin_b0_, cos_b0_;  // Of the origin's latitude on the sphere.
    double k_;                // The sphere's isometric latitude where the ellipsoid's is 0.
};

class CNewZealandMapGrid : public CTransformationBase {
public:
    point_t Transform(point_t point) const override;
};
