// The base of every dialog and page. A dialog is a class that holds its data, fills its controls in OnInit, binds its
// handlers there (after the filling, which therefore counts as no change), and reads the controls in OnOk:
//
//     void OnInit() override {
//         Item(IDC_NAME).SetText(name_);
//         OnChange({IDC_NAME}, [this] { Item(IDOK).Enable(!Item(IDC_NAME).Text().empty()); });
//     }
//     bool OnOk() override {
//         name_ = Item(IDC_NAME).Text();
//         return true;
//     }
//
// The template comes from the current language. An exception in a handler is reported and goes no further.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <list>
#include <optional>
#include <vector>

#include "core/coordinates.h"
#include "shell/dialogs/controls.h"
#include "shell/dialogs/list_view.h"

class CDialog {
public:
    explicit CDialog(int template_id) : template_id_(template_id) {}
    CDialog(const CDialog&) = delete;
    virtual ~CDialog();

    // True when the dialog ended with OK.
    bool RunModal(HWND owner);
    // A modeless dialog is shown if its template says so, and lives until its parent or this object is destroyed.
    bool CreateModeless(HWND parent);
    // Null while there is no window.
    HWND Window() const { return window_; }

protected:
    using handler_t = std::function<void()>;
    using ids_t = std::initializer_list<int>;

    // The first control gets the focus unless this gives it to another.
    virtual void OnInit() {}
    // False keeps the dialog open.
    virtual bool OnOk() { return true; }
    // Cancel, Esc or the close box.
    virtual void OnCancel() { Close(false); }
    // Sees every message from WM_INITDIALOG on, before the rest of the dialog does. A result ends its handling.
    virtual std::optional<LRESULT> OnMessage(UINT, WPARAM, LPARAM) { return std::nullopt; }

    // Ends a modal dialog, hides a modeless one.
    void Close(bool ok);
    // Does what the OK button does, unless that is disabled; for a double click in a list.
    void Accept();

    // A button, or an item of a popup menu that the dialog owns.
    void OnClick(int id, handler_t handler) { OnCommand(id, BN_CLICKED, std::move(handler)); }
    // The text of an edit, the choice of a combo or list box, a click on a check box or radio button, or the selection
    // or a check box of a list view. Edits and list views report the program's own changes too.
    void OnChange(ids_t ids, const handler_t& handler);
    // Any other notification that comes by WM_COMMAND (EN_KILLFOCUS) or by WM_NOTIFY (NM_DBLCLK).
    void OnCommand(int id, UINT code, handler_t handler);
    void OnNotify(int id, UINT code, handler_t handler);
    // With the notification's record: OnNotify<NMLISTVIEW>(IDC_LIST, LVN_COLUMNCLICK, [](NMLISTVIEW& click) {...}).
    template <typename Record>
    void OnNotify(int id, UINT code, std::function<void(Record&)> handler) {
        bindings_.push_back(
            {WM_NOTIFY, id, code, [handler](LPARAM record) { handler(*reinterpret_cast<Record*>(record)); }});
    }
    // A double click in the list, or Enter, which then no longer presses the default button.
    void OnOpenItem(int id, const handler_t& handler);
    // A double click in a multi-line edit that does not wrap. The handler gets the line under the pointer, and where
    // it begins in the edit's text.
    void OnDoubleClickLine(int id, std::function<void(std::string_view line, size_t offset)> handler);
    // Sorts the list by `order` at every click on a column's title. The order must outlive the dialog.
    void SortOnColumnClick(int id, list_sort_t& order, std::vector<int> numeric_columns = {});

    control_t Item(int id) const { return control_t(GetDlgItem(window_, id)); }
    combo_t Combo(int id) const { return combo_t(Item(id)); }
    list_view_t List(int id) const { return list_view_t(Item(id)); }
    swatch_t Swatch(int id) const { return swatch_t(Item(id)); }
    void SetCaption(std::string_view caption) const { control_t(window_).SetText(caption); }
    void EnableItems(ids_t ids, bool enabled) const;
    void ShowItems(ids_t ids, bool shown) const;
    // A group of radio buttons, by the position of the checked one among the ids (kNoItem for none).
    void CheckRadio(ids_t ids, int position) const;
    int CheckedRadio(ids_t ids) const;
    // A pair of edits, in the user's position format.
    void ShowPoint(int latitude_id, int longitude_id, point_t point) const;
    // Nothing when either edit does not parse, or the two give no position on the earth.
    std::optional<point_t> ReadPoint(int latitude_id, int longitude_id) const;

    // For the kinds of dialog that Windows creates in another way.
    int TemplateId() const { return template_id_; }
    void Attach(HWND window);
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    virtual std::optional<LRESULT> Dispatch(UINT message, WPARAM wparam, LPARAM lparam);

private:
    struct binding_t {
        UINT message;
        int id;
        UINT code;
        std::function<void(LPARAM)> handler;
    };

    static INT_PTR CALLBACK AttachingProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    bool RunBindings(UINT message, int id, UINT code, LPARAM lparam);
    bool RunCommand(int id, UINT code);
    void Detach();

    int template_id_;
    HWND window_ = nullptr;
    bool modal_ = false;
    std::list<binding_t> bindings_;  // A handler may bind others while it runs.
};

// Moves the window so that its centre lies on that of its parent or owner, as far as the screen allows.
void CenterOverParent(HWND window);
