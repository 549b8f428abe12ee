#include "geodesy/datums.h"

#include "geodesy/datum_shift.h"

namespace {

using enum ellipsoid_id_t;

datum_t Unshifted(const char* name, const char* alt_name, ellipsoid_id_t ellipsoid) {
    return {name, alt_name, &GetEllipsoid(ellipsoid), nullptr};
}

datum_t Shifted(const char* name, const char* alt_name, ellipsoid_id_t id, float dx, float dy, float dz) {
    const ellipsoid_t& ellipsoid = GetEllipsoid(id);
    return {name, alt_name, &ellipsoid, std::make_unique<CMolodensky_To_WGS84>(ellipsoid, dx, dy, dz)};
}

template <typename Shift>
datum_t Fixed(const char* name, const char* alt_name, ellipsoid_id_t ellipsoid) {
    return {name, alt_name, &GetEllipsoid(ellipsoid), std::make_unique<Shift>()};
}

}  // namespace

std::span<const datum_t> Datums() {
    static const datum_t datums[] = {
        Shifted("Adindan", "Adindan", kClarke1880, -162, -12, 206),
        Shifted("Arc 1950", "Arc 1950", kClarke1880, -143, -90, -294),
        Shifted("Arc 1960", "Arc 1960", kClarke1880, -160, -8, -300),
        Shifted("Australian Geodetic 1966", "Australian Geodetic 1966", kAustralianNational, -133, -48, 148),
        Shifted("Australian Geodetic 1984", "Australian Geodetic 1984", kAustralianNational, -134, -48, 149),
        Shifted("Austrian", "Austrian", kBessel1841, 594, 84, 471),
        Shifted("CH-1903", "CH-1903", kBessel1841, 674, 15, 405),
        Shifted("Campo Inchauspe", "Campo Inchauspe", kInternational1924, -148, 136, 90),
        Shifted("Djakarta (Batavia)", "Djakarta (Batavia)", kBessel1841, -377, 681, -50),
        Shifted("European 1950", "European 1950", kInternational1924, -87, -98, -121),
        Shifted("European 1950 France", "European 1950 (Mean France)", kHayford1909, -87, -96, -120),
        Shifted("European 1950 Spain, Portugal", "European 1950 (Spain and Portugal)", kInternational1924, -84, -107,
                -120),
        Shifted("European 1979", "European 1979", kInternational1924, -86, -98, -119),
        Shifted("Easter Island 1967", "Easter Island 1967", kInternational1924, 211, 147, 111),
        Shifted("Egypt", "Egypt", kInternational1924, -130, -117, -151),
        Shifted("Finland Hayford", "Finland Hayford", kInternational1924, -78, -231, -97),
        Shifted("Geodetic Datum 1949 NZ", "Geodetic Datum 1949", kInternational1924, 84, -22, 209),
        Shifted("Hermannskogel", "Hermannskogel", kBessel1841, 653, -212, 449),
        Shifted("Hong Kong 1963", "Hong Kong 1963", kInternational1924, -156, -271, -189),
        Shifted("Indian Bangladesh", "Indian Bangladesh", kEverestIndia1830, 282, 726, 254),
        Shifted("Indian India and Nepal", nullptr, kEverestIndia1956, 295, 736, 257),
        Shifted("Indian 1954 Thailand", "Indian Thailand", kEverestIndia1830, 217, 823, 299),
        Shifted("Indian 1960 Vietnam (near 16N)", nullptr, kEverestIndia1830, 198, 881, 317),
        Shifted("Israeli", "Israeli", kClarke1880Palestine, -235, -85, 264),
        Shifted("Ireland 1965", "Ireland 1965", kModifiedAiry, 506, -122, 611),
        Shifted("Liberia 1964", "Liberia 1964", kClarke1880, -90, 40, 88),
        Shifted("Luzon Mindanao", "Luzon Mindanao", kClarke1866, -133, -79, -72),
        Shifted("Luzon Philippines", "Luzon Philippines", kClarke1866, -133, -77, -51),
        Shifted("NAD 27 Alaska", "NAD27 Alaska", kClarke1866, -5, 135, 172),
        Shifted("NAD 27 Bahamas", "NAD27 Bahamas", kClarke1866, -4, 154, 178),
        Shifted("NAD 27 Canada", "NAD27 Canada", kClarke1866, -10, 158, 187),
        Shifted("NAD 27 Canal Zone", "NAD27 Canal Zone", kClarke1866, 0, 125, 201),
        Shifted("NAD 27 Caribbean", "NAD27 Caribbean", kClarke1866, -7, 152, 178),
        Shifted("NAD 27 Central", "NAD27 Central", kClarke1866, 0, 125, 194),
        Shifted("NAD 27 CONUS", "NAD27 CONUS", kClarke1866, -8, 160, 176),
        Shifted("NAD 27 Cuba", "NAD27 Cuba", kClarke1866, -9, 152, 178),
        Shifted("NAD 27 Greenland", "NAD27 Greenland", kClarke1866, 11, 114, 195),
        Shifted("NAD 27 Mexico", "NAD27 Mexico", kClarke1866, -12, 130, 190),
        Shifted("NAD 27 San Salvador", "NAD27 San Salvador", kClarke1866, 1, 140, 165),
        Unshifted("NAD 83", "NAD83", kGrs80),
        Shifted("Nahrwn Masirah Ilnd", "Nahrwn Masirah Ilnd", kClarke1880, -247, -148, 369),
        Shifted("Nahrwn Saudi Arabia", "Nahrwn Saudi Arabia", kClarke1880, -231, -196, 482),
        Shifted("Nahrwn United Arab", "Nahrwn United Arab", kClarke1880, -249, -156, 381),
        Shifted("NGO 48", "NGO1948", kBessel1841Norway, 315, -217, 528),
        Shifted("Norsk", "Norsk", kBessel1841Norway, 278, 93, 474),
        Shifted("North Sahara 1959", nullptr, kClarke1880, -186, -93, 310),
        Shifted("Oman", "Oman", kClarke1880, -346, -1, 224),
        Shifted("Puerto Rico", "Puerto Rico", kClarke1866, 11, 72, -101),
        Shifted("OSGB 36", "Ord Srvy Grt Britn", kAiry1830, 375, -111, 431),
        Shifted("Porto Santo 1936", nullptr, kInternational1924, -499, -249, 314),
        Shifted("Potsdam Rauenberg DHDN", "Potsdam Rauenberg DHDN", kBessel1841, 606, 23, 413),
        Fixed<CPulkovo42_To_WGS84>("Pulkovo 1942 (GOST R 51794-2001)", "Pulkovo 1942 (1)", kKrasovsky1940),
        Shifted("Pulkovo 1942 Hungary", "Pulkovo 1942 HUN", kKrasovsky1940, 28, -121, -77),
        Shifted("Pulkovo 1942 Poland", "Pulkovo 1942 POL", kKrasovsky1940, 23.74f, -123.83f, -81.81f),
        Shifted("Pulkovo 1942 Czechoslovakia", "Pulkovo 1942 CZH", kKrasovsky1940, 26, -121, -78),
        Shifted("Pulkovo 1942 Latvia", "Pulkovo 1942 LAT", kKrasovsky1940, 24, -124, -82),
        Shifted("Pulkovo 1942 Kazakhstan", "Pulkovo 1942 KAZ", kKrasovsky1940, 15, -130, -84),
        Shifted("Pulkovo 1942 Albania", "Pulkovo 1942 ALB", kKrasovsky1940, 24, -130, -92),
        Shifted("Pulkovo 1942 Romania", "Pulkovo 1942 ROM", kKrasovsky1940, 28, -121, -77),
        Shifted("Qatar National", "Qatar National", kInternational1924, -128, -283, 22),
        Shifted("Rome 1940", "Rome 1940", kInternational1924, -225, -65, 9),
        Fixed<CRT90_To_WGS84>("RT90", "RT 90", kBessel1841),
        Shifted("RD (Dutch)", nullptr, kBessel1841, 593, 26, 478),
        Shifted("S-JTSK", "S-JTSK", kBessel1841, 589, 76, 480),
        Shifted("South American 1969", "South American 1969", kSouthAmerican1969, -57, 1, -41),
        Shifted("South Asia", "South Asia", kModifiedFischer1960, 7, -10, -26),
        Shifted("Tokyo", "Tokyo", kBessel1841, -128, 481, 664),
        Shifted("WGS 72", "WGS 72", kWgs72, 0, 0, 5),
        Unshifted("WGS 84", "WGS 84", kWgs84),
        Shifted("Yacare", "Yacare", kInternational1924, -155, 171, 37),
        Shifted("Zanderij", "Zanderij", kInternational1924, -265, 120, -358),
    };
    return datums;
}

const datum_t* FindDatumByAltName(std::string_view name) {
    if (name == "Pulkovo 1942" || name == "Pulkovo 1942 (2)")
        return &Datums()[kDatumPulkovo1942];
    for (const datum_t& datum : Datums()) {
        if (datum.alt_name && name == datum.alt_name)
            return &datum;
    }
    return nullptr;
}
