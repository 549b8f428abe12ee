#include "shell/file_associations.h"

#include <windows.h>

#include <shlobj.h>

#include "core/paths.h"
#include "core/program_folder.h"
#include "core/text_scan.h"
#include "platform/settings.h"
#include "platform/win/registry.h"
#include "resources/picture_ids.h"
#include "shell/about_dialog.h"

namespace {

constexpr char kOpenVerb[] = "Shell\\Open with Kelvardin";
constexpr char kObsoleteVerb[] = "Shell\\Open with Kel Vardin";
constexpr char kNotepadVerb[] = "Shell\\Open with Notepad";
constexpr char kPathSetting[] = "Path";
constexpr char kVersionSetting[] = "Version";
constexpr size_t kVersionSize = 32;
constexpr size_t kMinProgIdLength = 2;

struct association_t {
    const char* extension;
    const char* prog_id;
    std::optional<icon_id_t> icon;
    const char* description = nullptr;
};

constexpr association_t kAssociations[] = {
    {".txt", "txtfile"},
    {".mp", "mpfile", kIconApplication, "Polish format"},
    {".img", "imgfile", kIconApplication, "Garmin MapSource map"},
    {".rgn", "rgnfile", kIconApplication, "Garmin MapSource POI map"},
    {".tdb", "tdbfile", kIconMapIndexFile, "Garmin map index"},
    {".mps", "MapSource.Document", kIconGpsDataFile, "MapSource Document"},
    {".gdb", "GarminGpsDatabase", kIconGpsDataFile, "Garmin GPS Database"},
    {".shp", "shpfile", kIconApplication, "ESRI shapefile"},
    {".mif", "miffile", kIconApplication, "MapInfo Interchange file"},
    {".dxf", "dxffile", kIconApplication, "AutoCAD drawing interchange file"},
    {".map", "OziExplorer.MapFile", kIconRasterMapFile, "OziExplorer raster map"},
    {".plt", "OziExplorer.TrackFile", kIconGpsDataFile, "OziExplorer tracks"},
    {".wpt", "OziExplorer.WaypointsFile", kIconGpsDataFile, "OziExplorer waypoints"},
    {".rte", "OziExplorer.RoutesFile", kIconGpsDataFile, "OziExplorer routes"},
    {".trk", "trkfile", kIconGpsDataFile, "Magellan tracks"},
    {".crd", "crdfile", kIconApplication, "MapShow map"},
    {".lst", "lstfile", kIconApplication, "MapShow map list"},
    {".ard", "ardfile", kIconApplication, "MapRoute map"},
    {".wpo", "wpofile", kIconGpsDataFile, "Holux waypoints and routes"},
    {".tkl", "tklfile", kIconGpsDataFile, "Holux MapShow305 tracks"},
    {".wrt", "wrtfile", kIconGpsDataFile, "ALAN Map 500 legacy waypoints and routes"},
    {".wpr", "wprfile", kIconGpsDataFile, "ALAN Map 500/600 waypoints and routes"},
    {".tlg", "tlgfile", kIconGpsDataFile, "ALAN Map 500 legacy tracks"},
    {".trl", "trlfile", kIconGpsDataFile, "ALAN Map 500/600 tracks"},
    {".hgt", "hgtfile", kIconHeightMapFile, "SRTM height map"},
    {".gpx", "gpxfile", kIconGpsDataFile, "GPS eXchange file"},
    {".rus", "rusfile", kIconNavigatorMapFile, "RUSSA map"},
    {".ntm", "ntmfile", kIconNavigatorMapFile, "NaviTel map"},
};

// Empty when there is none. Other programs often store theirs with variables to expand, which count as well.
std::string DefaultValue(HKEY key) {
    constexpr DWORD kAnyText = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
    DWORD size = 0;
    RegGetValueA(key, nullptr, nullptr, kAnyText, nullptr, nullptr, &size);
    std::string text(size, '\0');
    return RegGetValueA(key, nullptr, nullptr, kAnyText, nullptr, text.data(), &size) == ERROR_SUCCESS ? text.c_str()
                                                                                                       : "";
}

bool IsSameText(std::string_view a, std::string_view b) {
    return lstrcmpiA(std::string(a).c_str(), std::string(b).c_str()) == 0;
}

std::string Quoted(const std::string& path) {
    return path.find(' ') == path.npos ? path : '"' + path + '"';
}

// The name of the file in an icon's location: "C:\Some folder\name.exe",2.
std::string_view IconFileName(std::string_view location) {
    const std::string_view name = PathFileName(location);
    return name.substr(0, name.find_first_of("\","));
}

void WriteVerb(HKEY type, const std::string& verb, const std::string& program) {
    WriteRegistryString(CreateRegistryKey(type, verb + "\\Command"), nullptr, program + " \"%1\"");
}

void WriteIcon(HKEY type, icon_id_t icon, const std::string& executable) {
    const reg_key_t key = CreateRegistryKey(type, "DefaultIcon");
    const std::string present = DefaultValue(key);
    if (present.empty() || IsSameText(IconFileName(present), PathFileName(executable)))
        WriteRegistryString(key, nullptr, Quoted(executable) + ',' + std::to_string(icon - kIconApplication));
}

void RegisterFileAssociation(const association_t& association, const std::string& executable) {
    const reg_key_t extension = CreateRegistryKey(HKEY_CLASSES_ROOT, association.extension);
    if (!extension)
        return;
    // An extension that another program owns stays its own, and only gets the verb.
    std::string prog_id = DefaultValue(extension);
    if (prog_id.size() < kMinProgIdLength) {
        prog_id = association.prog_id;
        WriteRegistryString(extension, nullptr, prog_id);
    }
    const reg_key_t type = CreateRegistryKey(HKEY_CLASSES_ROOT, prog_id);
    if (!type)
        return;
    if (association.description && DefaultValue(type).empty())
        WriteRegistryString(type, nullptr, association.description);
    RegDeleteTreeA(type, kObsoleteVerb);
    WriteVerb(type, kOpenVerb, Quoted(executable));
    if (prog_id == "mpfile")
        WriteVerb(type, kNotepadVerb, "notepad.exe");
    if (association.icon)
        WriteIcon(type, *association.icon, executable);
}

void UnregisterFileAssociation(const std::string& prog_id) {
    RegDeleteTreeA(HKEY_CLASSES_ROOT, (prog_id + '\\' + kOpenVerb).c_str());
}

void NotifyShell() {
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

}  // namespace

void RegisterShellIntegration() {
    const std::optional<std::string> path = ProgramPath();
    if (!path)
        return;
    const std::string& executable = *path;
    for (const association_t& association : kAssociations)
        RegisterFileAssociation(association, executable);

    if (IsSameText(ReadSettingString(kPathSetting, ""), executable) &&
        IsSameText(ReadSettingString(kVersionSetting, "", kVersionSize), kProductVersion))
        return;
    WriteSettingString(kPathSetting, executable);
    WriteSettingString(kVersionSetting, kProductVersion);
    NotifyShell();
}

void UninstallShellIntegration() {
    for (const association_t& association : kAssociations)
        UnregisterFileAssociation(association.prog_id);
    WriteSettingString(kPathSetting, "");
    NotifyShell();
}
