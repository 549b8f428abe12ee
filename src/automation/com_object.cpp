#include "automation/com_object.h"

#include "platform/code_pages.h"

ULONG CComBase::ReleaseReference() {
    const ULONG left = --references_;
    if (left == 0)
        const std::unique_ptr<CComBase> last_owner(this);
    return left;
}

HRESULT HandOutInterface(IUnknown* part, void** result) {
    if (!result)
        return E_POINTER;
    *result = part;
    if (!part)
        return E_NOINTERFACE;
    part->AddRef();
    return S_OK;
}

std::string FromWide(const wchar_t* text) {
    return text ? FromUtf16(std::u16string(text, text + lstrlenW(text))) : std::string();
}

std::wstring ToWide(std::string_view text) {
    const std::u16string units = ToUtf16(text);
    return {units.begin(), units.end()};
}

HRESULT ReturnBstr(std::string_view text, BSTR* result) {
    if (!result)
        return E_POINTER;
    *result = nullptr;
    return RunComMethod([&] {
        *result = SysAllocString(ToWide(text).c_str());
        return *result ? S_OK : E_OUTOFMEMORY;
    });
}

com_ptr_t<ITypeInfo> LoadDualTypeInfo(const GUID& library, WORD major, WORD minor, const IID& iid) {
    com_ptr_t<ITypeLib> types;
    com_ptr_t<ITypeInfo> type_info;
    if (SUCCEEDED(LoadRegTypeLib(library, major, minor, LOCALE_NEUTRAL, types.Receive())))
        types->GetTypeInfoOfGuid(iid, type_info.Receive());
    return type_info;
}
