// An early-bound automation client: opens each file of its command line and prints the events that came before Open
// returned.
#include <cstdio>

#include "automation/win/event_log.h"

namespace {

int OpenFiles(int count, wchar_t** paths) {
    static event_log_t log;
    com_ptr_t<IApplication> application;
    if (FAILED(
            CoCreateInstance(__uuidof(Application), nullptr, CLSCTX_LOCAL_SERVER, IID_PPV_ARGS(application.Receive()))))
        return 1;
    const com_ptr_t<IConnectionPoint> events = FindEvents(application);
    DWORD cookie;
    if (!events || FAILED(events->Advise(&log, &cookie)))
        return 2;
    for (int i = 0; i < count; ++i) {
        const unique_handle_t<BSTR, SysFreeString> path(SysAllocString(paths[i]));
        log.Note(application->Open(path, VARIANT_FALSE, VARIANT_TRUE) == S_OK ? "returned;" : "refused;");
    }
    std::fputs(log.events.c_str(), stdout);
    return events->Unadvise(cookie) == S_OK ? 0 : 3;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    CoInitialize(nullptr);
    const int result = OpenFiles(argc - 1, argv + 1);
    CoUninitialize();
    return result;
}
