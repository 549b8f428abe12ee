#include "shell/dialogs/virtual_list.h"

#include "platform/code_pages.h"

namespace {

constexpr UINT kFindByText = LVFI_STRING | LVFI_PARTIAL;

bool BeginsWithNoCase(std::string_view name, std::string_view typed) {
    const int length = static_cast<int>(typed.size());
    return name.size() >= typed.size() && CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, name.data(), length,
                                                         typed.data(), length) == CSTR_EQUAL;
}

int FindTyped(const row_finder_t& find, int start, UINT flags, std::string_view typed) {
    const auto matches = [typed](std::string_view name) { return BeginsWithNoCase(name, typed); };
    return find(start, flags & LVFI_WRAP, matches).value_or(kNoItem);
}

}  // namespace

bool IsNotification(HWND control, UINT code, UINT message, LPARAM lparam) {
    const auto* header = reinterpret_cast<const NMHDR*>(lparam);
    return message == WM_NOTIFY && header->hwndFrom == control && header->code == code;
}

std::optional<LRESULT> AnswerVirtualList(list_view_t list, UINT message, LPARAM lparam, const cell_source_t& cell,
                                         const row_finder_t& find) {
    if (IsNotification(list, LVN_GETDISPINFOA, message, lparam)) {
        if (const LVITEMA& item = reinterpret_cast<NMLVDISPINFOA*>(lparam)->item; item.mask & LVIF_TEXT)
            lstrcpynA(item.pszText, cell(item.iItem, item.iSubItem).c_str(), item.cchTextMax);
        return 0;
    }
    if (IsNotification(list, LVN_ODFINDITEMA, message, lparam)) {
        const auto& [header, start, wanted] = *reinterpret_cast<const NMLVFINDITEMA*>(lparam);
        return wanted.flags & kFindByText ? FindTyped(find, start, wanted.flags, wanted.psz) : kNoItem;
    }
    // Wine asks in UTF-16 whatever the dialog prefers.
    if (IsNotification(list, LVN_ODFINDITEMW, message, lparam)) {
        const auto& [header, start, wanted] = *reinterpret_cast<const NMLVFINDITEMW*>(lparam);
        const auto* typed = reinterpret_cast<const char16_t*>(wanted.psz);
        return wanted.flags & kFindByText ? FindTyped(find, start, wanted.flags, FromUtf16(typed)) : kNoItem;
    }
    return std::nullopt;
}
