// How an automation object sends events: to one sink, which a client connects in the standard way.
#pragma once

#include <windows.h>

#include <ocidl.h>
#include <olectl.h>

#include "automation/com_object.h"

// The connection point, its container and the enumerator of its one connection, all parts of the owning object.
template <typename Sink>
class CComConnectionPoint : public IConnectionPoint, public IConnectionPointContainer, public IEnumConnections {
public:
    // Null while no client listens. The reference keeps the sink alive should it disconnect during an event.
    com_ptr_t<Sink> GetSink() const {
        if (sink_)
            sink_->AddRef();
        return com_ptr_t<Sink>(sink_.Get());
    }

    STDMETHODIMP GetConnectionInterface(IID* iid) override {
        if (!iid)
            return E_POINTER;
        *iid = __uuidof(Sink);
        return S_OK;
    }
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** result) override { return Query(result); }
    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override {
        if (sink_)
            return CONNECT_E_ADVISELIMIT;
        if (!sink || !cookie)
            return E_POINTER;
        *cookie = kCookie;
        enumerated_ = false;
        return sink->QueryInterface(IID_PPV_ARGS(sink_.Receive()));
    }
    STDMETHODIMP Unadvise(DWORD cookie) override {
        if (cookie != kCookie || !sink_)
            return CONNECT_E_NOCONNECTION;
        sink_.Close();
        return S_OK;
    }
    STDMETHODIMP EnumConnections(IEnumConnections** result) override {
        enumerated_ = false;
        return Query(result);
    }

    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** result) override {
        return RefuseWithNull(E_NOTIMPL, result);
    }
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** result) override {
        return iid == __uuidof(Sink) ? Query(result) : RefuseWithNull(CONNECT_E_NOCONNECTION, result);
    }

    STDMETHODIMP Next(ULONG count, CONNECTDATA* connections, ULONG* fetched) override {
        const ULONG found = sink_ && !enumerated_ && count > 0 ? 1 : 0;
        if (found) {
            if (!connections)
                return E_POINTER;
            connections[0] = {GetSink().Detach(), kCookie};
            enumerated_ = true;
        }
        if (fetched)
            *fetched = found;
        return found == count ? S_OK : S_FALSE;
    }
    STDMETHODIMP Skip(ULONG) override { return E_NOTIMPL; }
    STDMETHODIMP Reset() override { return E_NOTIMPL; }
    STDMETHODIMP Clone(IEnumConnections** result) override { return RefuseWithNull(E_NOTIMPL, result); }

protected:
    HRESULT QueryConnectionPart(REFIID iid, void** result) {
        if (iid == __uuidof(IConnectionPoint))
            return HandOutInterface(static_cast<IConnectionPoint*>(this), result);
        if (iid == __uuidof(IConnectionPointContainer))
            return HandOutInterface(static_cast<IConnectionPointContainer*>(this), result);
        return HandOutInterface(iid == __uuidof(IEnumConnections) ? static_cast<IEnumConnections*>(this) : nullptr,
                                result);
    }

private:
    static constexpr DWORD kCookie = 0;

    template <typename Part>
    HRESULT Query(Part** result) {
        return QueryConnectionPart(__uuidof(Part), reinterpret_cast<void**>(result));
    }

    com_ptr_t<Sink> sink_;
    bool enumerated_ = false;  // Next has handed out the sink since the enumeration began.
};

// A dual object with events: all of its parts share one identity and one reference count.
template <typename Interface, typename Sink>
class CComEventSource : public CComDualInterface<Interface>, public CComConnectionPoint<Sink> {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** result) override {
        const HRESULT found = CComDualInterface<Interface>::QueryInterface(iid, result);
        return found == E_NOINTERFACE ? this->QueryConnectionPart(iid, result) : found;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return this->AddReference(); }
    STDMETHODIMP_(ULONG) Release() override { return this->ReleaseReference(); }
};
