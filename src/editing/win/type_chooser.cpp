#include "editing/win/type_chooser.h"

#include <array>

#include "editing/type_actions.h"
#include "editing/type_choice.h"
#include "editing/win/type_list.h"
#include "resources/type_chooser_ids.h"
#include "shell/dialogs/dialog.h"

namespace {

std::array<uint16_t, kKindCount> g_LastTypeByKind = {};
list_sort_t g_TypeListSort;

struct type_chooser_args_t {
    rgn_kind_t kind;
    uint16_t& type;
    const char* caption;
    const type_set_t& type_set;
    bool in_use_only;
    bool show_apply;
};

class CTypeChooser final : public CDialog {
public:
    explicit CTypeChooser(const type_chooser_args_t& args) : CDialog(IDD_TYPE_CHOOSER), args_(args) {}

private:
    void OnInit() override {
        if (args_.caption)
            SetCaption(args_.caption);
        Item(IDC_TYPE_APPLY).Show(args_.show_apply);
        if (!args_.show_apply)
            CloseUpButtons();
        Item(IDC_TYPE_CODE).Send(EM_LIMITTEXT, kMaxCodeLength);
        ShowCode(args_.type);

        const list_view_t list = List(IDC_TYPE_LIST);
        SetupTypeList(list);
        FillTypeList(list, args_.type_set, args_.kind, args_.in_use_only);
        if (g_TypeListSort.column != kNoItem)
            list.Sort(g_TypeListSort);
        FollowCode();

        SortOnColumnClick(IDC_TYPE_LIST, g_TypeListSort);
        OnChange({IDC_TYPE_LIST}, [this] { FollowList(); });
        OnChange({IDC_TYPE_CODE}, [this] { FollowCode(); });
        OnNotify(IDC_TYPE_LIST, NM_DBLCLK, [this] { Accept(); });
        OnClick(IDC_TYPE_APPLY, [this] {
            if (const auto code = Code())
                ApplyTypeToSelection(*code, args_.kind);
        });
    }

    // Without Apply, OK and Cancel move right, so that no gap is left where it was.
    void CloseUpButtons() const {
        const auto place_of = [this](int id) {
            RECT rect;
            GetWindowRect(Item(id), &rect);
            MapWindowPoints(nullptr, Window(), reinterpret_cast<POINT*>(&rect), 2);
            return rect;
        };
        const RECT cancel = place_of(IDCANCEL), apply = place_of(IDC_TYPE_APPLY);
        constexpr UINT kMoveOnly = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
        SetWindowPos(Item(IDOK), nullptr, cancel.left, cancel.top, 0, 0, kMoveOnly);
        SetWindowPos(Item(IDCANCEL), nullptr, apply.left, apply.top, 0, 0, kMoveOnly);
    }

    bool OnOk() override {
        args_.type = Code().value_or(args_.type);
        return Code().has_value();
    }

    std::optional<uint16_t> Code() const { return ParseTypeCode(Item(IDC_TYPE_CODE).Text()); }

    void ShowCode(uint16_t code) const {
        if (Code() != code)
            Item(IDC_TYPE_CODE).SetTextF("0x%02x", code);
    }

    void FollowList() const {
        if (const auto code = List(IDC_TYPE_LIST).Selected<uint16_t>())
            ShowCode(*code);
    }

    void FollowCode() const {
        const auto code = Code();
        EnableItems({IDOK, IDC_TYPE_APPLY}, code.has_value());
        const list_view_t list = List(IDC_TYPE_LIST);
        if (code && list.Selected<uint16_t>() != code) {
            list.SelectItem(list.FindItem(*code));
            list.EnsureSelectedVisible();
        }
    }

    static constexpr int kMaxCodeLength = 19;

    const type_chooser_args_t args_;
};

}  // namespace

bool ChooseObjectTypeDialog(HWND parent, rgn_kind_t kind, uint16_t& type, const type_set_t* type_set, bool in_use_only,
                            const char* caption, bool show_apply) {
    const type_set_t& listed = type_set ? *type_set : EnsureDocumentTypeSet();
    return CTypeChooser({kind, type, caption, listed, in_use_only, show_apply}).RunModal(parent);
}

bool ChooseObjectTypeForKind(HWND parent, rgn_kind_t kind, uint16_t& type) {
    return ChooseObjectTypeDialog(parent, kind, type, nullptr, false, nullptr, true);
}

void ChangeTypeOfSelection(HWND parent) {
    if (!CanChangeTypeOfSelection())
        return;
    const rgn_kind_t kind = FirstSelectedMapObject()->kind;
    if (uint16_t code = FirstSelectedMapObject()->type_code; ChooseObjectTypeForKind(parent, kind, code)) {
        ApplyTypeToSelection(code, kind);
        g_LastTypeByKind[kind] = code;
    }
}

void ConvertSelectionToKind(HWND parent, rgn_kind_t kind) {
    if (CanChangeTypeOfSelection() && ChooseObjectTypeForKind(parent, kind, g_LastTypeByKind[kind]))
        ApplyTypeToSelection(g_LastTypeByKind[kind], kind);
}
