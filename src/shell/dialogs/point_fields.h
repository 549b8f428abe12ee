// Adds to a dialog or page the latitude and longitude edits of one point, with their Copy and Paste buttons.
#pragma once

#include <optional>

#include "editing/win/clipboard.h"
#include "resources/common_dialogs_ids.h"

template <typename Dialog>
class CPointFields : public Dialog {
protected:
    template <typename... Arguments>
    explicit CPointFields(Arguments&&... arguments) : Dialog(std::forward<Arguments>(arguments)...) {}

    void InitPointFields(point_t point) {
        this->ShowPoint(IDC_VERTEX_LATITUDE, IDC_VERTEX_LONGITUDE, point);
        EnableClipboardButtons();
        this->OnChange({IDC_VERTEX_LATITUDE, IDC_VERTEX_LONGITUDE}, [this] { EnableClipboardButtons(); });
        this->OnClick(IDC_VERTEX_COPY, [this] { CopyPointCoords(TypedPoint().value()); });
        this->OnClick(IDC_VERTEX_PASTE, [this] { Paste(); });
    }

    std::optional<point_t> TypedPoint() const { return this->ReadPoint(IDC_VERTEX_LATITUDE, IDC_VERTEX_LONGITUDE); }

private:
    void EnableClipboardButtons() const {
        this->Item(IDC_VERTEX_COPY).Enable(TypedPoint().has_value());
        this->Item(IDC_VERTEX_PASTE).Enable(ClipboardHasPointCoords());
    }

    void Paste() const {
        if (const std::optional<point_t> point = PastePointCoords()) {
            this->ShowPoint(IDC_VERTEX_LATITUDE, IDC_VERTEX_LONGITUDE, *point);
            this->Item(IDC_VERTEX_PASTE).Enable(false);
        }
    }
};
