#include "automation/application.h"

#include "automation/connection_point.h"
#include "core/document.h"
#include "core/typed_file_names.h"
#include "formats/map/file_types.h"
#include "platform/files.h"
#include "resources/version.h"
#include "shell/about_dialog.h"
#include "shell/app.h"
#include "shell/document_commands.h"
#include "shell/file_dialogs.h"

namespace {

class CComRoot;
CComRoot* g_ComRoot = nullptr;

// The system's own error for a text that the code page cannot hold: a name with a letter that it lacks names no file
// that the program can read or write, and a similar letter would name another.
const HRESULT kNameOutsideCodePage = HRESULT_FROM_WIN32(ERROR_NO_UNICODE_TRANSLATION);
const HRESULT kFileNotFound = HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);

std::optional<std::string> FileNameFromClient(BSTR name) {
    return FileNameFromSystem({reinterpret_cast<const char16_t*>(name), SysStringLen(name)});
}

// A file that is not there is refused before the map is closed for it, and before a failed load could hold the
// client in the log's window. The answer is a failure whenever nothing was opened that the client could know of.
HRESULT OpenForClient(const std::string& path, bool replace, bool wait) {
    if (IsModalDialogUp())
        return E_FAIL;
    if (!path.empty() && !FileExists(path)) {
        FireOnFileLoadFailed();
        return kFileNotFound;
    }
    if (!(path.empty() ? OpenMapFilesDialog(replace) : OpenMapFile(path, replace))) {
        FireOnFileLoadFailed();
        return E_FAIL;
    }
    if (!wait || path.empty())
        return S_OK;
    WaitForLoadThread();
    return LastLoadPlacedData() ? S_OK : E_FAIL;
}

HRESULT SaveForClient(const std::string& path, const std::string& format_id) {
    if (g_Busy || IsModalDialogUp())
        return E_FAIL;
    const file_type_t* format = format_id.empty() ? g_DocumentFormat : FindSaverById(format_id);
    // An exporter would ask for a target of its own and leave the named file empty.
    if (!format || format->in_menu)
        return E_INVALIDARG;
    return SaveMap(*format, path) ? S_OK : E_FAIL;
}

std::string DocumentPath() {
    const std::lock_guard lock(g_MapLock);
    return g_DocumentPath;
}

class CComRoot final : public CComEventSource<IApplication, IApplicationEventsSink> {
public:
    CComRoot() { g_ComRoot = this; }
    ~CComRoot() override {
        if (g_ComRoot == this)
            g_ComRoot = nullptr;
    }

    STDMETHODIMP get_Version(BSTR* version) override { return ReturnBstr(VERSION_TEXT, version); }
    STDMETHODIMP get_FileName(BSTR* path) override {
        return RunComMethod([&] { return ReturnBstr(DocumentPath(), path); });
    }

    STDMETHODIMP MinimizeWindow() override {
        ShowWindow(g_MainWindow, SW_MINIMIZE);
        return S_OK;
    }
    STDMETHODIMP RestoreWindow() override {
        ShowWindow(g_MainWindow, SW_RESTORE);
        return S_OK;
    }
    STDMETHODIMP Exit() override {
        PostMessage(g_MainWindow, WM_CLOSE, 0, 0);
        return S_OK;
    }

    STDMETHODIMP Open(BSTR path, VARIANT_BOOL add, VARIANT_BOOL wait) override {
        return RunComMethod([&] {
            const std::optional<std::string> name = FileNameFromClient(path);
            return name ? OpenForClient(*name, !add, wait) : kNameOutsideCodePage;
        });
    }
    STDMETHODIMP SaveAs(BSTR path, BSTR format) override {
        return RunComMethod([&] {
            const std::optional<std::string> name = FileNameFromClient(path);
            return name ? SaveForClient(*name, FromWide(format)) : kNameOutsideCodePage;
        });
    }

    STDMETHODIMP GetView(BSTR, IView** view) override { return RefuseWithNull(E_NOTIMPL, view); }
    STDMETHODIMP ConnectView(BSTR, LONG, IView** view) override { return RefuseWithNull(E_NOTIMPL, view); }

    STDMETHODIMP ShowAboutBox(LONG parent) override {
        return RunComMethod([&] {
            ShowAboutDialog(static_cast<HWND>(LongToHandle(parent)));
            return S_OK;
        });
    }
};

com_ptr_t<IApplicationEventsSink> CurrentSink() {
    return g_ComRoot ? g_ComRoot->GetSink() : com_ptr_t<IApplicationEventsSink>();
}

}  // namespace

com_ptr_t<IUnknown> CreateComRoot() {
    return com_ptr_t<IUnknown>(MakeComObject<IApplication, CComRoot>().Detach());
}

void FireOnFileLoaded() {
    if (const auto sink = CurrentSink())
        sink->OnFileLoaded();
}

void FireOnFileLoadFailed() {
    if (const auto sink = CurrentSink())
        sink->OnFileLoadFailed();
}
