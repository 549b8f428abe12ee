#include "geodesy/ellipsoid.h"

const ellipsoid_t& GetEllipsoid(ellipsoid_id_t id) {
    // In the order of the ids.
    static const ellipsoid_t ellipsoids[] = {
        {"Airy 1830", 6377563.396, 1 / 299.3249646},
        {"Modified Airy", 6377340.189, 1 / 299.3249646},
        {"Australian National", 6378160, 1 / 298.25},
        {"Bessel 1841", 6377397.155, 1 / 299.1528128},
        {"Bessel 1841 (Namibia)", 6377483.865, 1 / 299.1528128},
        {"Bessel 1841 (Norway)", 6377492.0176, 1 / 299.1528},
        {"Clarke 1858", 6378350.87, 1 / 294.26},
        {"Clarke 1866", 6378206.4, 1 / 294.9786982},
        {"Clarke 1880", 6378249.145, 1 / 293.465},
        {"Clarke 1880 IGN", 6378249.2, 1 / 293.466021},
        {"Clarke 1880 Palestine", 6378300.789, 1 / 293.466},
        {"Everest (1948)", 6377304.063, 1 / 300.8017},
        {"Everest (India 1830)", 6377276.345, 1 / 300.8017},
        {"Everest (India 1956)", 6377301.243, 1 / 300.8017},
        {"Everest (Malaysia 1969)", 6377295.664, 1 / 300.8017},
        {"Everest (Pakistan)", 6377309.613, 1 / 300.8017},
        {"Everest (Sabah Sarawak)", 6377298.556, 1 / 300.8017},
        {"Modified Fischer 1960", 6378155, 1 / 298.3},
        {"GRS 80", 6378137, 1 / 298.257222101},
        {"Hayford 1909", 6378388, 1 / 296.959263},
        {"Helmert 1906", 6378200, 1 / 298.3},
        {"Hough 1960", 6378270, 1 / 297.0},
        {"Indonesian 1974", 6378160, 1 / 298.247},
        {"International 1924", 6378388, 1 / 297.0},
        {"Krasovsky 1940", 6378245, 1 / 298.3},
        {"South American 1969", 6378160, 1 / 298.25},
        {"WGS 72", 6378135, 1 / 298.26},
        {"WGS 84", 6378137, 1 / 298.257223563},
    };
    return ellipsoids[static_cast<size_t>(id)];
}
