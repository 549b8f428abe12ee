// The pages that show what else a map has: its bounds, its attachments, the source of its header, and the keys and
// sections that we do not interpret.
#include "core/document.h"
#include "core/host.h"
#include "editing/attachment_actions.h"
#include "editing/map_actions.h"
#include "editing/properties/attachment_list.h"
#include "editing/properties/property_texts.h"
#include "editing/sheets/map_pages.h"
#include "resources/common_dialogs_ids.h"
#include "resources/map_sheet_ids.h"
#include "shell/dialogs/input_dialogs.h"
#include "shell/dialogs/source_viewer.h"

namespace {

constexpr int kTracksColumn = 2;
constexpr int kWaypointsColumn = 3;

list_sort_t g_AttachmentOrder;

class CBoundsPage : public CPropertyPage {
public:
    CBoundsPage() : CPropertyPage(IDD_MAP_BOUNDS) {}

private:
    void OnActivate() override {
        const std::lock_guard lock(g_MapLock);
        ShowPoint(IDC_BOUNDS_SOUTH, IDC_BOUNDS_WEST, {g_Map.bbox.x0, g_Map.bbox.y0});
        ShowPoint(IDC_BOUNDS_NORTH, IDC_BOUNDS_EAST, {g_Map.bbox.x1, g_Map.bbox.y1});
    }
};

class CAttachmentsPage : public CPropertyPage {
public:
    CAttachmentsPage() : CPropertyPage(IDD_MAP_ATTACHMENTS) {}

private:
    void OnInit() override {
        List(IDC_ATTACHMENT_LIST).Setup({{"Type"}, {"File path"}, {"Tracks"}, {"Waypts"}, {"Routes"}});
        SortOnColumnClick(IDC_ATTACHMENT_LIST, g_AttachmentOrder, {kTracksColumn, kWaypointsColumn});
        OnChange({IDC_ATTACHMENT_LIST}, [this] {
            if (Selected())
                EnableItems({IDC_ATTACHMENT_SHOW, IDC_ATTACHMENT_REMOVE}, true);
        });
        OnClick(IDC_ATTACHMENT_SHOW, [this] {
            if (const file_ref_t* file = Selected())
                ShowAttachmentOnMap(*file);
        });
        OnClick(IDC_ATTACHMENT_REMOVE, [this] { Remove(); });
    }

    void OnActivate() override { FillAttachmentList(); }
    bool OnApply() override {
        FillAttachmentList();
        return true;
    }

    file_ref_t* Selected() const { return List(IDC_ATTACHMENT_LIST).Selected<file_ref_t*>().value_or(nullptr); }

    void FillAttachmentList() const {
        const list_view_t list = List(IDC_ATTACHMENT_LIST);
        list.Clear();
        for (const auto& [file, type, tracks, waypoints, routes] : ListAttachments()) {
            list.AddItem(file, {type, file->path, std::to_string(tracks), std::to_string(waypoints),
                                routes ? std::to_string(*routes) : ""});
        }
        list.AutosizeColumns();
    }

    void Remove() const {
        if (file_ref_t* file = Selected()) {
            DetachAttachment(*file);
            FillAttachmentList();
            RedrawMap();
        }
    }
};

class CHeaderSourcePage : public CPropertyPage {
public:
    CHeaderSourcePage() : CPropertyPage(IDD_MAP_SOURCE) {}

private:
    void OnInit() override {
        const std::lock_guard lock(g_MapLock);
        ShowSourceTextAtOffset(Item(IDC_SOURCE_TEXT), g_DocumentPath, 0, g_Map.header_end);
        Item(IDC_SOURCE_TEXT).Focus();
    }
};

class CKeptTextsPage : public CPropertyPage {
public:
    CKeptTextsPage() : CPropertyPage(IDD_MAP_EXTRA) {}

private:
    void OnInit() override {
        List(IDC_MAP_EXTRA_KEYS).Setup({{"Key"}, {"Value"}});
        List(IDC_MAP_EXTRA_SECTIONS).Setup({{""}});
        OnOpenItem(IDC_MAP_EXTRA_SECTIONS, [this] { EditSection(); });
    }

    void OnActivate() override {
        const std::lock_guard lock(g_MapLock);
        const list_view_t keys = List(IDC_MAP_EXTRA_KEYS);
        keys.Clear();
        for (const auto& [key, value] : g_Map.header.other_keys)
            keys.AddItem(0, {key, value});
        keys.AutosizeColumns();

        const list_view_t sections = List(IDC_MAP_EXTRA_SECTIONS);
        sections.Clear();
        for (fstring& section : g_Map.raw_sections) {
            if (const std::optional<std::string_view> head = SectionHead(section))
                sections.AddItem(&section, {*head});
        }
        sections.AutosizeColumns();
        sections.Enable(!g_Map.raw_sections.empty());
    }
    bool OnApply() override {
        OnActivate();
        return true;
    }

    void EditSection() const {
        fstring* section = List(IDC_MAP_EXTRA_SECTIONS).Selected<fstring*>().value_or(nullptr);
        if (!section)
            return;
        if (fstring text = WithCrLf(*section); ShowEditTextDialog(Window(), text, "Edit source", true))
            SetExtraSection(*section, text);
    }
};

}  // namespace

page_ptr_t MakeMapBoundsPage() {
    return std::make_unique<CBoundsPage>();
}

page_ptr_t MakeMapAttachmentsPage() {
    return std::make_unique<CAttachmentsPage>();
}

page_ptr_t MakeMapSourcePage() {
    return std::make_unique<CHeaderSourcePage>();
}

page_ptr_t MakeMapExtraPage() {
    return std::make_unique<CKeptTextsPage>();
}
