// The coordinate systems in which imported data may be given.
#pragma once

// The values are stored in the settings.
enum coord_system_t : int {
    csLatLon,
    csUtmNorth,
    csUtmSouth,
    csGaussKruger,
    csSK42,
    csBritishNationalGrid,
    csIrishTMGrid,
    csSwissGrid,
    csNewZealandMapGrid,
    csSwedishRT90,
    csGermanyDHDN,
    csItalyZone1,
    csItalyZone2,
};

struct coord_system_name_t {
    const char* name;
    coord_system_t id;
};

// In the order in which the wizards list them.
inline constexpr coord_system_name_t kCoordSystemNames[] = {
    {"Latitude/Longitude (deg)", csLatLon},
    {"UTM North hemisphere (m)", csUtmNorth},
    {"UTM South hemisphere (m)", csUtmSouth},
    {"Gauss-Kruger (m)", csGaussKruger},
    {"Russian SK-42", csSK42},
    {"Germany DHDN (Potsdam)", csGermanyDHDN},
    {"British National Grid", csBritishNationalGrid},
    {"Irish Transverse Mercator Grid", csIrishTMGrid},
    {"Swiss Coordinate System", csSwissGrid},
    {"Swedish RT90 2.5 gon W", csSwedishRT90},
    {"New Zealand Map Grid", csNewZealandMapGrid},
    {"Monte Mario / Italy zone 1", csItalyZone1},
    {"Monte Mario / Italy zone 2", csItalyZone2},
};
