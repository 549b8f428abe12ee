// The pages that show an object as its file has it: the whole section, and the lines that we do not interpret.
#include "core/host.h"
#include "editing/attribute_actions.h"
#include "editing/properties/property_texts.h"
#include "editing/sheets/object_pages.h"
#include "resources/common_dialogs_ids.h"
#include "resources/object_sheet_ids.h"
#include "shell/dialogs/input_dialogs.h"
#include "shell/dialogs/source_viewer.h"

namespace {

constexpr char kNoFile[] = "(No associated file)";

class CSourcePage : public CObjectPage {
public:
    explicit CSourcePage(rgn_t& object) : CObjectPage(IDD_OBJECT_SOURCE, object) {}

private:
    void OnInit() override {
        const int32_t size = object_.source_end - object_.source_start;
        Item(IDC_SOURCE_NUMBER).SetText("-");
        Item(IDC_SOURCE_LINE).SetInt(object_.source_line);
        Item(IDC_SOURCE_OFFSET).SetTextF("%Xh", object_.source_start);
        Item(IDC_SOURCE_SIZE).SetInt(size);
        const control_t text = Item(IDC_SOURCE_TEXT);
        if (!object_.source_file) {
            Item(IDC_SOURCE_FILE).SetText(kNoFile);
            text.SetText(kNoFile);
            return;
        }
        Item(IDC_SOURCE_FILE).SetText(object_.source_file->path);
        ShowSourceTextAtOffset(text, object_.source_file->path.CStr(), object_.source_start, std::max(size, 0));
        // The file no longer matches a changed object.
        if (object_.HasFlag(kRgnModified))
            text.Enable(false);
        else
            text.Focus();
    }
};

class CExtraPage : public CObjectPage {
public:
    explicit CExtraPage(rgn_t& object) : CObjectPage(IDD_OBJECT_EXTRA, object) {}

private:
    void OnInit() override {
        List(IDC_EXTRA_LIST).Setup({{"Key"}, {"Value"}});
        Fill();
        OnClick(IDC_EXTRA_EDIT_TEXT, [this] { EditText(); });
    }

    void Fill() const {
        const list_view_t list = List(IDC_EXTRA_LIST);
        list.Clear();
        for (const auto& [key, value] : SplitExtraText(object_.ExtraOrDefault().extra_text))
            list.AddItem(0, {key, value});
        list.Enable(list.Count() > 0);
        list.AutosizeColumns();
    }

    void EditText() const {
        fstring text = WithCrLf(object_.ExtraOrDefault().extra_text);
        if (object_.IsDeleted() || !ShowEditTextDialog(Window(), text, "Edit source", true))
            return;
        SetObjectExtraText(object_, text);
        RedrawMap();
        Fill();
    }
};

}  // namespace

page_ptr_t MakeSourcePage(rgn_t& object) {
    return std::make_unique<CSourcePage>(object);
}

page_ptr_t MakeExtraPage(rgn_t& object) {
    return std::make_unique<CExtraPage>(object);
}
