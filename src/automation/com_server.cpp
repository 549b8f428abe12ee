#include "automation/com_server.h"

#include "automation/application.h"
#include "automation/class_factory.h"
#include "core/format.h"
#include "core/program_folder.h"
#include "platform/win/registry.h"

namespace {

constexpr char kAppId[] = "{8704B314-BD35-4B6C-94B3-BFAACCE9D444}";
constexpr size_t kMaxStoredClsidLength = 63;

struct com_class_entry_t {
    const char* prog_id;
    const CLSID& clsid;
    com_creator_t create;
    DWORD flags;
    DWORD cookie = 0;
};

// Each client gets a process, and so a document, of its own.
com_class_entry_t g_ComClassList[] = {
    {"Kelvardin.Application.1", CLSID_Application, CreateComRoot, REGCLS_SINGLEUSE},
};

std::string GuidText(const GUID& guid) {
    wchar_t text[kMaxStoredClsidLength];
    StringFromGUID2(guid, text, std::size(text));
    return FromWide(text);
}

// 64-bit Windows keeps a class's keys apart for 32-bit and 64-bit clients, and COM looks for a server only in the
// client's own view. The class goes into both, so that clients of either width can start either program.
constexpr REGSAM kClassViews[] = {KEY_WOW64_32KEY, KEY_WOW64_64KEY};

void WriteClassesValue(const std::string& path, const char* name, const std::string& text, REGSAM view = 0) {
    if (const reg_key_t key = CreateRegistryKey(HKEY_CLASSES_ROOT, path, view))
        WriteRegistryString(key, name, text);
}

// A class id that an earlier build has stored stays in use: clients may have been bound to it.
std::string SettleClsid(const com_class_entry_t& entry) {
    const std::string path = std::string(entry.prog_id) + "\\CLSID";
    if (const reg_key_t key = OpenRegistryKey(HKEY_CLASSES_ROOT, path)) {
        const std::string stored = ReadRegistryString(key, nullptr).value_or("");
        if (!stored.empty() && stored.size() <= kMaxStoredClsidLength)
            return stored;
    }
    const std::string own = GuidText(entry.clsid);
    WriteClassesValue(path, nullptr, own);
    return own;
}

void RegisterClassEntry(const com_class_entry_t& entry, const std::string& executable) {
    const std::string path = "CLSID\\" + SettleClsid(entry);
    for (const REGSAM view : kClassViews) {
        WriteClassesValue(path, "AppID", kAppId, view);
        // Without the quotes, a blank in the path could make COM start another program.
        WriteClassesValue(path + "\\LocalServer32", nullptr, '"' + executable + '"', view);
        WriteClassesValue(path + "\\ProgID", nullptr, entry.prog_id, view);
        CreateRegistryKey(HKEY_CLASSES_ROOT, path + "\\Programmable", view);
    }
}

// Registering the type library names the file for this program's width alone. A client of the other width makes
// its proxies from the same library, and looks for it under its own width.
void RegisterTypeLibraryForBothWidths(ITypeLib& library, const std::string& executable) {
    TLIBATTR* attributes = nullptr;
    if (FAILED(library.GetLibAttr(&attributes)))
        return;
    const std::string path = Format("TypeLib\\%s\\%x.%x\\%lx\\", GuidText(attributes->guid).c_str(),
                                    attributes->wMajorVerNum, attributes->wMinorVerNum, attributes->lcid);
    library.ReleaseTLibAttr(attributes);
    for (const char* width : {"win32", "win64"})
        WriteClassesValue(path + width, nullptr, executable);
}

}  // namespace

void RegisterComServer() {
    const std::optional<std::string> path = ProgramPath();
    if (!path)
        return;
    const std::string& executable = *path;
    com_ptr_t<ITypeLib> library;
    if (SUCCEEDED(LoadTypeLibEx(ToWide(executable).c_str(), REGKIND_REGISTER, library.Receive())))
        RegisterTypeLibraryForBothWidths(*library.Get(), executable);

    WriteClassesValue(Format("AppID\\%s", kAppId), nullptr, "Kelvardin");
    WriteClassesValue("AppID\\korvane.exe", "AppId", kAppId);
    for (const com_class_entry_t& entry : g_ComClassList)
        RegisterClassEntry(entry, executable);
}

void RegisterComClassObjects() {
    for (com_class_entry_t& entry : g_ComClassList) {
        CLSID clsid;
        if (FAILED(CLSIDFromProgID(ToWide(entry.prog_id).c_str(), &clsid)))
            continue;
        const auto factory = MakeComObject<IClassFactory, CComClassFactory>(entry.create);
        CoRegisterClassObject(clsid, factory, CLSCTX_LOCAL_SERVER, entry.flags | REGCLS_SUSPENDED, &entry.cookie);
    }
    CoResumeClassObjects();
}

void RevokeComClassObjects() {
    CoSuspendClassObjects();
    for (com_class_entry_t& entry : g_ComClassList) {
        if (entry.cookie != 0)
            CoRevokeClassObject(std::exchange(entry.cookie, 0));
    }
}
