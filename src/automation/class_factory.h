// The object through which COM creates the objects of one class.
#pragma once

#include "automation/com_object.h"

using com_creator_t = com_ptr_t<IUnknown> (*)();

class CComClassFactory final : public CComBase, public IClassFactory {
public:
    explicit CComClassFactory(com_creator_t create) : create_(create) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** result) override {
        return HandOutInterface(iid == __uuidof(IUnknown) || iid == __uuidof(IClassFactory) ? this : nullptr, result);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return AddReference(); }
    STDMETHODIMP_(ULONG) Release() override { return ReleaseReference(); }

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** result) override {
        if (outer)
            return RefuseWithNull(CLASS_E_NOAGGREGATION, result);
        if (!result)
            return E_POINTER;
        *result = nullptr;
        return RunComMethod([&] { return create_()->QueryInterface(iid, result); });
    }
    // The program runs until its window is closed, whatever the clients hold.
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }

private:
    com_creator_t create_;
};
