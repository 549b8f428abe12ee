// The page of an object's type, label, comment and direction.
#include "core/document.h"
#include "core/host.h"
#include "core/label_text.h"
#include "core/message_boxes.h"
#include "editing/attribute_actions.h"
#include "editing/properties/property_texts.h"
#include "editing/sheets/object_pages.h"
#include "editing/type_actions.h"
#include "editing/win/type_chooser.h"
#include "platform/win/handle.h"
#include "resources/object_sheet_ids.h"
#include "resources/picture_ids.h"
#include "shell/languages.h"

namespace {

struct label_code_t {
    int command;
    const char* text;
    const char* six_bit_text = text;
};

constexpr label_code_t kLabelCodes[] = {
    {IDM_LABEL_HIDE_LEFT, "~[0x1e]"},
    {IDM_LABEL_HIDE_RIGHT, "~[0x1f]"},
    {IDM_LABEL_CAPITAL, "~[0x1b]"},
    {IDM_LABEL_HIDE_LEFT_JOINED, "~[0x1b2b]"},
    {IDM_LABEL_HIDE_RIGHT_JOINED, "~[0x1b2c]"},
    {IDM_LABEL_INTERSTATE, "~[0x01]", "~[0x2a]"},
    {IDM_LABEL_SHIELD, "~[0x02]", "~[0x2b]"},
    {IDM_LABEL_CIRCLE, "~[0x03]", "~[0x2c]"},
    {IDM_LABEL_SMALL_COLOURED_SIGN, "~[0x04]", "~[0x2d]"},
    {IDM_LABEL_LARGE_SIGN, "~[0x05]", "~[0x2e]"},
    {IDM_LABEL_SMALL_WHITE_SIGN, "~[0x06]", "~[0x2f]"},
};

bool HasSixBitLabels() {
    return g_Map.header.LblCoding == kLabelCoding6Bit;
}

class CGeneralPage : public CObjectPage {
public:
    explicit CGeneralPage(rgn_t& object) : CObjectPage(IDD_OBJECT_GENERAL, object), type_code_(object.type_code) {}

private:
    void OnInit() override {
        ShowTypeName();
        Item(IDC_OBJECT_LABEL).SetText(object_.label);
        Item(IDC_OBJECT_COMMENT).Send(EM_SETLIMITTEXT, 0);
        Item(IDC_OBJECT_COMMENT).SetText(WithCrLf(object_.comment));
        Item(IDC_OBJECT_LABEL_CODES).SetButtonIcon(kIconLabelCodes);
        Item(IDC_OBJECT_DIRECTED).SetChecked(object_.HasFlag(kRgnDirIndicator));
        Item(IDC_OBJECT_DIRECTED).Enable(object_.IsPolyline() && !object_.IsTrack());
        EnableItems({IDC_OBJECT_CHOOSE_TYPE, IDC_OBJECT_LABEL_CODES}, !object_.IsGpsItem());
        for (const int id : {IDC_OBJECT_LABEL, IDC_OBJECT_COMMENT})
            Item(id).Send(EM_SETREADONLY, object_.IsGpsItem());

        SetChangedBy({IDC_OBJECT_LABEL, IDC_OBJECT_COMMENT, IDC_OBJECT_DIRECTED});
        OnClick(IDC_OBJECT_CHOOSE_TYPE, [this] { ChooseType(); });
        OnClick(IDC_OBJECT_LABEL_CODES, [this] { ShowLabelCodes(); });
        for (const label_code_t& code : kLabelCodes)
            OnClick(code.command, [this, &code] { InsertLabelCode(code); });
    }

    // The elements page may have changed the counts.
    void OnActivate() override {
        size_t vertices = object_.CountOrigins();
        for (const rgn_element_t& element : object_.elements)
            vertices += element.deleted ? 0 : element.points.size();
        Item(IDC_OBJECT_ELEMENT_COUNT).SetInt(object_.CountElements() + object_.CountOrigins());
        Item(IDC_OBJECT_VERTEX_COUNT).SetInt(vertices);
    }

    void ShowTypeName() const { Item(IDC_OBJECT_TYPE).SetText(ObjectTypeText(object_, type_code_)); }

    void ChooseType() {
        const uint16_t code_before = object_.type_code;
        if (ChooseObjectTypeForKind(Window(), object_.kind, type_code_))
            SetChanged();
        else if (object_.type_code != code_before)  // By the chooser's own Apply button.
            type_code_ = object_.type_code;
        ShowTypeName();
    }

    void ShowLabelCodes() const {
        const menu_t menu(LangLoadMenu(HasSixBitLabels() ? IDR_LABEL_CODES_6_BIT : IDR_LABEL_CODES));
        TPMPARAMS button{sizeof button};
        GetWindowRect(Item(IDC_OBJECT_LABEL_CODES), &button.rcExclude);
        TrackPopupMenuEx(GetSubMenu(menu, 0), TPM_RIGHTALIGN | TPM_VERTICAL, button.rcExclude.right,
                         button.rcExclude.bottom, Window(), &button);
    }

    void InsertLabelCode(const label_code_t& code) const {
        Item(IDC_OBJECT_LABEL).SendPointer(EM_REPLACESEL, TRUE, HasSixBitLabels() ? code.six_bit_text : code.text);
        Item(IDC_OBJECT_LABEL).Focus();
    }

    bool ApplyToObject() override {
        const std::string label = Item(IDC_OBJECT_LABEL).Text();
        if (HasSixBitLabels() && !IsLabel6BitCodable(label)) {
            ShowErrorBox("The label includes symbols not allowed for ASCII-7 coding (currently selected).");
            return false;
        }
        if (object_.label != label)
            RenameObject(object_, label);
        if (const std::string comment = Item(IDC_OBJECT_COMMENT).Text(); comment != WithCrLf(object_.comment))
            SetObjectComment(object_, comment);
        if (type_code_ != object_.type_code)
            ChangeObjectType(object_, type_code_);
        if (const bool directed = Item(IDC_OBJECT_DIRECTED).IsChecked(); directed != object_.HasFlag(kRgnDirIndicator))
            SetDirIndicator(object_, directed);
        RedrawMap();
        return true;
    }

    uint16_t type_code_;
};

}  // namespace

page_ptr_t MakeGeneralPage(rgn_t& object) {
    return std::make_unique<CGeneralPage>(object);
}
