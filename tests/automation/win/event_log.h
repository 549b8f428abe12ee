// A client's end of the automation events.
#pragma once

#include <windows.h>

#include <ocidl.h>

#include <string>

#include "automation/kelvardin.h"
#include "platform/win/handle.h"

// Lives on the stack, and must outlive the connection.
template <typename Sink>
struct counted_sink_t : Sink {
    ULONG references = 0;

    STDMETHODIMP QueryInterface(REFIID iid, void** result) override {
        *result = nullptr;
        if (iid != __uuidof(IUnknown) && iid != __uuidof(Sink))
            return E_NOINTERFACE;
        *result = this;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    STDMETHODIMP_(ULONG) Release() override { return --references; }
};

struct event_log_t : counted_sink_t<IApplicationEventsSink> {
    std::string events;

    STDMETHODIMP OnFileLoaded() override { return Note("loaded;"); }
    STDMETHODIMP OnFileLoadFailed() override { return Note("failed;"); }

    HRESULT Note(const char* event) {
        events += event;
        return S_OK;
    }
};

template <typename Sink = IApplicationEventsSink>
com_ptr_t<IConnectionPoint> FindEvents(IUnknown* source) {
    com_ptr_t<IConnectionPointContainer> container;
    com_ptr_t<IConnectionPoint> point;
    if (SUCCEEDED(source->QueryInterface(IID_PPV_ARGS(container.Receive()))))
        container->FindConnectionPoint(__uuidof(Sink), point.Receive());
    return point;
}
