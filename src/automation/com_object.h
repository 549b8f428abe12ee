// What every automation object is made of: a reference count, and late binding through the type library.
#pragma once

#include <windows.h>

#include <oleauto.h>

#include <atomic>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "automation/kelvardin.h"
#include "platform/win/handle.h"
#include "shell/exception_guard.h"

class CComBase {
public:
    CComBase() = default;
    CComBase(const CComBase&) = delete;
    virtual ~CComBase() = default;

protected:
    ULONG AddReference() { return ++references_; }
    // The last one destroys the object.
    ULONG ReleaseReference();

private:
    std::atomic<ULONG> references_ = 1;
};

// The caller holds the new object's only reference.
template <typename Interface, typename Object, typename... Arguments>
com_ptr_t<Interface> MakeComObject(Arguments&&... arguments) {
    return com_ptr_t<Interface>(std::make_unique<Object>(std::forward<Arguments>(arguments)...).release());
}

// The end of a QueryInterface: hands out the part with a reference, or refuses when it is null.
HRESULT HandOutInterface(IUnknown* part, void** result);

// Answers a call that has an interface as its result with an error.
template <typename Interface>
HRESULT RefuseWithNull(HRESULT error, Interface** result) {
    if (result)
        *result = nullptr;
    return error;
}

// Runs the body of a method, so that no exception reaches the client. Calls come in here as messages do through
// GuardCallback, and find the same room.
template <typename Body>
HRESULT RunComMethod(Body&& body) noexcept {
    EnterWork();
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

// The end of a property's get method.
template <typename Value, typename Result>
HRESULT ReturnValue(Value value, Result* result) {
    if (!result)
        return E_POINTER;
    if constexpr (std::is_same_v<Value, bool>)
        *result = value ? VARIANT_TRUE : VARIANT_FALSE;
    else
        *result = static_cast<Result>(value);
    return S_OK;
}

// Strings cross the interface in the ANSI code page. A null BSTR is empty.
std::string FromWide(const wchar_t* text);
HRESULT ReturnBstr(std::string_view text, BSTR* result);
std::wstring ToWide(std::string_view text);

// Null when the library is not registered.
com_ptr_t<ITypeInfo> LoadDualTypeInfo(const GUID& library, WORD major, WORD minor, const IID& iid);

template <typename Interface>
class CComDualInterface : public CComBase, public Interface {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** result) override {
        const bool known = iid == __uuidof(Interface) || iid == __uuidof(IDispatch) || iid == __uuidof(IUnknown);
        return HandOutInterface(known ? this : nullptr, result);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return AddReference(); }
    STDMETHODIMP_(ULONG) Release() override { return ReleaseReference(); }

    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        if (!count)
            return E_POINTER;
        *count = type_info_ ? 1 : 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** result) override {
        if (index != 0)
            return RefuseWithNull(DISP_E_BADINDEX, result);
        if (!type_info_)
            return RefuseWithNull(TYPE_E_LIBNOTREGISTERED, result);
        return HandOutInterface(type_info_, reinterpret_cast<void**>(result));
    }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        return type_info_ ? type_info_->GetIDsOfNames(names, count, ids) : TYPE_E_LIBNOTREGISTERED;
    }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* arguments, VARIANT* result,
                        EXCEPINFO* exception, UINT* bad_argument) override {
        if (!type_info_)
            return TYPE_E_LIBNOTREGISTERED;
        return type_info_->Invoke(static_cast<Interface*>(this), id, flags, arguments, result, exception, bad_argument);
    }

private:
    com_ptr_t<ITypeInfo> type_info_ = LoadDualTypeInfo(LIBID_Kelvardin, 1, 0, __uuidof(Interface));
};
