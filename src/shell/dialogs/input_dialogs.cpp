#include "shell/dialogs/input_dialogs.h"

#include "resources/common_dialogs_ids.h"
#include "shell/dialogs/dialog.h"
#include "shell/dialogs/point_fields.h"

namespace {

// Edits one value. OK is enabled once the user has made a change, for as long as the controls hold a valid value.
template <typename Value>
class CInputDialog : public CDialog {
protected:
    CInputDialog(int template_id, Value& value) : CDialog(template_id), value_(value) {}

    virtual std::optional<Value> Read() const = 0;

    void WatchEdits(ids_t ids) {
        Item(IDOK).Enable(false);
        OnChange(ids, [this] { Item(IDOK).Enable(Read().has_value()); });
    }

    Value& value_;

private:
    bool OnOk() override {
        value_ = Read().value();
        return true;
    }
};

class CNumberDialog : public CInputDialog<int> {
public:
    CNumberDialog(int& value, const char* prompt, bool is_signed)
        : CInputDialog(IDD_INPUT_NUMBER, value), prompt_(prompt), signed_(is_signed) {}

private:
    void OnInit() override {
        Item(IDC_INPUT_PROMPT).SetText(prompt_);
        Item(IDC_INPUT_NUMBER).SetInt(signed_ ? int64_t{value_} : static_cast<unsigned>(value_));
        WatchEdits({IDC_INPUT_NUMBER});
    }

    std::optional<int> Read() const override {
        const control_t edit = Item(IDC_INPUT_NUMBER);
        return signed_ ? edit.Int() : std::optional<int>(edit.UInt());
    }

    const char* prompt_;
    bool signed_;
};

class CTextDialog : public CInputDialog<fstring> {
public:
    CTextDialog(fstring& text, const char* caption, bool multi_line)
        : CInputDialog(multi_line ? IDD_EDIT_LINES : IDD_EDIT_LINE, text), caption_(caption) {}

private:
    void OnInit() override {
        SetCaption(caption_);
        Item(IDC_EDITED_TEXT).Send(EM_SETLIMITTEXT, 0);
        Item(IDC_EDITED_TEXT).SetText(value_);
        WatchEdits({IDC_EDITED_TEXT});
    }

    std::optional<fstring> Read() const override { return Item(IDC_EDITED_TEXT).Text(); }

    const char* caption_;
};

class CRectDialog : public CInputDialog<rect_t> {
public:
    explicit CRectDialog(rect_t& rect) : CInputDialog(IDD_RECT_BOUNDS, rect) {}

private:
    void OnInit() override {
        ShowPoint(IDC_BOUNDS_SOUTH, IDC_BOUNDS_WEST, {value_.x0, value_.y0});
        ShowPoint(IDC_BOUNDS_NORTH, IDC_BOUNDS_EAST, {value_.x1, value_.y1});
        WatchEdits({IDC_BOUNDS_WEST, IDC_BOUNDS_SOUTH, IDC_BOUNDS_EAST, IDC_BOUNDS_NORTH});
    }

    std::optional<rect_t> Read() const override {
        const auto low = ReadPoint(IDC_BOUNDS_SOUTH, IDC_BOUNDS_WEST);
        const auto high = ReadPoint(IDC_BOUNDS_NORTH, IDC_BOUNDS_EAST);
        if (!low || !high || high->x <= low->x || high->y <= low->y)
            return std::nullopt;
        return rect_t{low->x, low->y, high->x, high->y};
    }
};

class CVertexDialog : public CPointFields<CInputDialog<point_t>> {
public:
    explicit CVertexDialog(point_t& point) : CPointFields(IDD_VERTEX_COORDS, point) {}

private:
    void OnInit() override {
        InitPointFields(value_);
        WatchEdits({IDC_VERTEX_LATITUDE, IDC_VERTEX_LONGITUDE});
    }

    std::optional<point_t> Read() const override { return TypedPoint(); }
};

}  // namespace

bool ShowInputNumberDialog(HWND owner, int& value, const char* prompt, bool is_signed) {
    return CNumberDialog(value, prompt, is_signed).RunModal(owner);
}

bool ShowEditTextDialog(HWND owner, fstring& text, const char* caption, bool multi_line) {
    return CTextDialog(text, caption, multi_line).RunModal(owner);
}

bool ShowRectBoundsDialog(HWND owner, rect_t& rect) {
    return CRectDialog(rect).RunModal(owner);
}

bool ShowVertexCoordsDialog(HWND owner, point_t& point) {
    return CVertexDialog(point).RunModal(owner);
}
