// Shifts of longitude and latitude from a local datum to WGS 84, by the formulas of GOST R 51794-2001.
#pragma once

#include "geodesy/angle.h"
#include "geodesy/ellipsoid.h"
#include "geodesy/transformation.h"

// Three parameters: the shift of the origin, WGS 84 minus local. `h` is the height assumed for every point. In metres.
class CMolodensky_To_WGS84 : public CTransformationBase {
public:
    CMolodensky_To_WGS84(const ellipsoid_t& local, float dx, float dy, float dz, float h = 0);

    point_t Transform(point_t point) const final;

protected:
    struct arc_seconds_t {
        double longitude;
        double latitude;
    };

    virtual arc_seconds_t Offset(const angle_t& longitude, const angle_t& latitude) const;
    float MeanE2() const { return e2_mean_; }

private:
    float dx_, dy_, dz_;
    // The means of the two ellipsoids, and their differences.
    float a_mean_, da_, e2_mean_, de2_;
    float h_;
};

// Seven parameters: also rotations of the frame in arc-seconds, and the difference of scale as a ratio.
class CHelmert_To_WGS84 : public CMolodensky_To_WGS84 {
public:
    CHelmert_To_WGS84(const ellipsoid_t& local, float dx, float dy, float dz, float rx, float ry, float rz, float m,
                      float h = 0)
        : CMolodensky_To_WGS84(local, dx, dy, dz, h), rx_(rx), ry_(ry), rz_(rz), m_(m) {}

private:
    arc_seconds_t Offset(const angle_t& longitude, const angle_t& latitude) const override;

    float rx_, ry_, rz_, m_;
};

class CPulkovo42_To_WGS84 : public CHelmert_To_WGS84 {
public:
    explicit CPulkovo42_To_WGS84(float h = 0);
};

class CRT90_To_WGS84 : public CHelmert_To_WGS84 {
public:
    explicit CRT90_To_WGS84(float h = 0);
};
