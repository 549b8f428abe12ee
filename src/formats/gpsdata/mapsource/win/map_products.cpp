// MapSource keeps the paths of its installed maps in the registry.
#include "formats/gpsdata/mapsource/mps.h"
#include "platform/win/registry.h"

std::optional<std::string> FindMapProductImage(int number, const std::string& name) {
    // MapSource is a 32-bit program, and a 64-bit Windows keeps the keys of those apart.
    reg_key_t products = OpenRegistryKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Garmin\\MapSource\\Products");
    if (!products)
        products = OpenRegistryKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Wow6432Node\\Garmin\\MapSource\\Products");
    if (!products) {
        LogWarning("Can't open registry of MapSource products.");
        return std::nullopt;
    }
    const reg_key_t product = OpenRegistryKey(products, Format("%d", number));
    if (!product) {
        LogWarning("Can't open registry of MapSource product %d (%s).", number, name.c_str());
        return std::nullopt;
    }
    // The value may be of any type, and need not end in a NUL: the last one here stays.
    char path[MAX_PATH + 2] = {};
    DWORD size = sizeof path - 1;
    if (RegQueryValueExA(product, "Bmap", nullptr, nullptr, reinterpret_cast<BYTE*>(path), &size) != ERROR_SUCCESS) {
        LogWarning("Can't get img path for MapSource product %d (%s) from registry.", number, name.c_str());
        return std::nullopt;
    }
    return path;
}
