// A client's end of the Application object's events.
#pragma once

#include <windows.h>

#include <ocidl.h>

#include <string>

#include "automation/kelvardin.h"
#include "platform/win/handle.h"

// Lives on the stack, and must outlive the connection.
struct event_log_t : IApplicationEventsSink {
    std::string events;
    ULONG references = 0;

    STDMETHODIMP QueryInterface(REFIID iid, void** result) override {
        *result = nullptr;
        if (iid != __uuidof(IUnknown) && iid != __uuidof(IApplicationEventsSink))
            return E_NOINTERFACE;
        *result = this;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    STDMETHODIMP_(ULONG) Release() override { return --references; }

    STDMETHODIMP OnFileLoaded() override { return Note("loaded;"); }
    STDMETHODIMP OnFileLoadFailed() override { return Note("failed;"); }

    HRESULT Note(const char* event) {
        events += event;
        return S_OK;
    }
};

inline com_ptr_t<IConnectionPoint> FindEvents(IUnknown* application) {
    com_ptr_t<IConnectionPointContainer> container;
    com_ptr_t<IConnectionPoint> point;
    if (SUCCEEDED(application->QueryInterface(IID_PPV_ARGS(container.Receive()))))
        container->FindConnectionPoint(__uuidof(IApplicationEventsSink), point.Receive());
    return point;
}
