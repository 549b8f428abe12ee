// A track of 200,000 points in three formats, beside gpsbabel and the bare XML parser.
#include <windows.h>

#include <msxml.h>

#include "core/output.h"
#include "formats/gpsdata/gps_export.h"
#include "formats/map/file_types.h"
#include "platform/code_pages.h"
#include "platform/win/handle.h"
#include "support/benchmark.h"
#include "support/maps.h"

namespace {

std::string TrackFolder() {
    const std::string folder = Workload("track");
    RunShell(folder,
             "test -f track.plt || gpsbabel -t -i gpx -f track.gpx -o gdb,ver=2 -F track.gdb -o ozi,pack -F track.plt");
    return folder;
}

double ReadingTime(const std::string& path, map_t& map) {
    const double seconds = BestSeconds([&] { LoadMap(path, map); }, [&] { map.Clear(); });
    Require(map.max_points == 200000, "the whole track is read");
    return seconds;
}

double BareXmlLoadingTime(const std::string& path) {
    CoInitialize(nullptr);
    com_ptr_t<IXMLDOMDocument> document;
    CoCreateInstance(CLSID_DOMDocument, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                     reinterpret_cast<void**>(document.Receive()));
    Require(document.Get() != nullptr, "MSXML is there");
    document->put_async(VARIANT_FALSE);
    const unique_handle_t<BSTR, SysFreeString> name(
        SysAllocString(reinterpret_cast<const wchar_t*>(ToUtf16(path).c_str())));
    VARIANT source{};
    source.vt = VT_BSTR;
    source.bstrVal = name;
    VARIANT_BOOL parsed = VARIANT_FALSE;
    const double seconds = Seconds([&] { document->load(source, &parsed); });
    Require(parsed, "MSXML loads the file");
    return seconds;
}

}  // namespace

BENCHMARK(GpsTrackFiles) {
    const std::string folder = TrackFolder();
    map_t map;
    Report("read track.plt", ReadingTime(folder + "track.plt", map),
           TimePeer("gpsbabel from PLT", folder,
                    "gpsbabel -t -i ozi -f track.plt -x nuketypes,tracks -o gpx -F /dev/null"),
           1);
    Report("read track.gdb", ReadingTime(folder + "track.gdb", map),
           TimePeer("gpsbabel from GDB", folder,
                    "gpsbabel -t -i gdb -f track.gdb -x nuketypes,tracks -o gpx -F /dev/null"),
           1);

    const std::pair<const char*, std::string> formats[] = {
        {"garmin-gdb", "gdb"}, {"ozi-plt", "ozi"}, {"topografix-gpx", "gpx"}};
    const std::string target = ScratchFolder() + "exported";
    for (const auto& [id, name] : formats) {
        const auto write = [&] {
            CAtomicFile file(target);
            CFileWriter out(file);
            static_cast<CGpsExport&>(*FindSaverById(id)->saver()).Write(map, out);
            Require(out.Finish() && file.Commit(), "the file is written");
        };
        Report(std::string("write ") + id, BestSeconds(write),
               TimePeer(("gpsbabel to " + name).c_str(), folder,
                        "gpsbabel -t -i gdb -f track.gdb -o " + name + " -F peer-output"),
               1);
    }
}

BENCHMARK(GpsReadGpx) {
    const std::string path = Workload("track") + "track.gpx";
    const double parsing = BareXmlLoadingTime(path);
    map_t map;
    const double seconds = Seconds([&] { LoadMap(path, map); });
    Require(map.max_points == 200000, "the whole track is read");
    Report("read track.gpx", seconds, {"MSXML's load", parsing}, 1.5);
}
