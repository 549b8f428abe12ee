// The two pages that edit the map's header: its own fields, and the options of the map compiler.
#include <windows.h>

#include <shellapi.h>

#include <exception>
#include <ranges>
#include <utility>

#include "core/document.h"
#include "core/host.h"
#include "core/text_scan.h"
#include "core/types/type_set.h"
#include "editing/map_actions.h"
#include "editing/properties/property_texts.h"
#include "editing/sheets/map_pages.h"
#include "editing/type_actions.h"
#include "formats/map/text/text_format.h"
#include "resources/map_sheet_ids.h"
#include "resources/string_ids.h"
#include "shell/dialogs/hyperlinks.h"

namespace {

constexpr unsigned kMaxCodePage = 1300;
constexpr unsigned kFirstUnofferedCodePage = 1000;
constexpr unsigned kLastUnofferedCodePage = 1200;

struct code_page_t {
    unsigned number;
    std::string name;
};

// The system's enumeration has no parameter for them.
std::vector<code_page_t> g_CodePageList;
// No throw can cross the system's frames, which have nothing to unwind them by: running out of memory in the
// callback ends the enumeration and is thrown once it has returned.
std::exception_ptr g_CodePageFailure;

BOOL CALLBACK EnumCodePageProc(char* text) {
    try {
        const unsigned number = ParseUInt(text).value_or(0);
        if (number <= kMaxCodePage && (number < kFirstUnofferedCodePage || number > kLastUnofferedCodePage)) {
            CPINFOEXA info;
            g_CodePageList.push_back({number, GetCPInfoExA(number, 0, &info) ? info.CodePageName : text});
        }
        return TRUE;
    } catch (...) {
        g_CodePageFailure = std::current_exception();
        return FALSE;
    }
}

void BuildCodePageList() {
    g_CodePageList = {{0, "0 (7-bit ASCII)"}};
    g_CodePageFailure = nullptr;
    EnumSystemCodePagesA(EnumCodePageProc, CP_SUPPORTED);
    if (g_CodePageFailure)
        std::rethrow_exception(std::exchange(g_CodePageFailure, nullptr));
}

int LabelCodingFor(unsigned code_page) {
    if (code_page == 0)
        return kLabelCoding6Bit;
    CPINFO info;
    return GetCPInfo(code_page, &info) && info.MaxCharSize == 1 ? kLabelCoding8Bit : kLabelCodingMultiByte;
}

class CHeaderPage : public CPropertyPage {
public:
    CHeaderPage() : CPropertyPage(IDD_MAP_HEADER) {}

private:
    void OnInit() override {
        const std::lock_guard lock(g_MapLock);
        const map_header_t& header = g_Map.header;
        ShowTypeSet();
        Item(IDC_MAP_ID).SetText(header.ID);
        Item(IDC_MAP_NAME).SetText(header.Name);
        Item(IDC_MAP_COPYRIGHT).SetText(CopyrightToLines(header.Copyright));
        Item(IDC_MAP_DATUM).SetText("WGS 84");
        Combo(IDC_MAP_ELEVATION).Add(GetResString(IDS_UNIT_FEET), kFeet);
        Combo(IDC_MAP_ELEVATION).Add(GetResString(IDS_UNIT_METRES), kMetres);
        Combo(IDC_MAP_ELEVATION).Select(header.Elevation);
        ShowCoding(header);
        Item(IDC_MAP_FILE_PROPERTIES).Enable(!g_DocumentPath.empty());

        SetChangedBy(
            {IDC_MAP_ID, IDC_MAP_NAME, IDC_MAP_COPYRIGHT, IDC_MAP_TYPE_SET, IDC_MAP_ELEVATION, IDC_MAP_CODE_PAGE});
        OnChange({IDC_MAP_CODE_PAGE}, [this] {
            Combo(IDC_MAP_LABEL_CODING).Select(LabelCodingFor(Combo(IDC_MAP_CODE_PAGE).Selected().value_or(0)));
        });
        OnClick(IDC_MAP_FILE_PROPERTIES, [this] { ShowFileProperties(); });
    }

    // With the sets to which it can be converted, and the fields that it has.
    void ShowTypeSet() const {
        const type_set_t& current = *g_Map.type_set;
        const combo_t combo = Combo(IDC_MAP_TYPE_SET);
        combo.Clear();
        for (const type_set_t* set : std::views::reverse(g_TypeSets)) {
            if (set == &current || FindTypeConversion(current, *set))
                combo.Add(set->title, set);
        }
        combo.Select(&current);
        Item(IDC_MAP_COPYRIGHT).Enable(current.flags & kTypeSetHasAuthorship);
        Item(IDC_MAP_ELEVATION).Enable(current.flags & kTypeSetHasElevations);
    }

    void ShowCoding(const map_header_t& header) const {
        BuildCodePageList();
        for (const auto& [number, name] : g_CodePageList)
            Combo(IDC_MAP_CODE_PAGE).Add(name, number);
        Combo(IDC_MAP_CODE_PAGE).Select(header.CodePage);
        const combo_t coding = Combo(IDC_MAP_LABEL_CODING);
        coding.Add("American (7-bit)", kLabelCoding6Bit);
        coding.Add("European (single-byte)", kLabelCoding8Bit);
        coding.Add("Far East (multi-byte)", kLabelCodingMultiByte);
        coding.Select(header.LblCoding);
    }

    void ShowFileProperties() const {
        SHELLEXECUTEINFOA request{.cbSize = sizeof request,
                                  .fMask = SEE_MASK_INVOKEIDLIST,
                                  .hwnd = Sheet(),
                                  .lpVerb = "Properties",
                                  .lpFile = g_DocumentPath.c_str(),
                                  .nShow = SW_SHOWNORMAL};
        ShellExecuteExA(&request);
    }

    map_header_t ReadHeader() const {
        map_header_t header = g_Map.header;
        header.ID = Item(IDC_MAP_ID).Text();
        header.Name = Item(IDC_MAP_NAME).Text();
        header.Copyright = CopyrightFromLines(Item(IDC_MAP_COPYRIGHT).Text());
        header.Elevation = Combo(IDC_MAP_ELEVATION).Selected<elevation_unit_t>().value_or(header.Elevation);
        header.CodePage = Combo(IDC_MAP_CODE_PAGE).Selected<uint16_t>().value_or(header.CodePage);
        header.LblCoding = Combo(IDC_MAP_LABEL_CODING).Selected().value_or(header.LblCoding);
        if (header.CodePage != 0 && header.LblCoding == kLabelCoding6Bit)
            header.LblCoding = kLabelCoding8Bit;
        return header;
    }

    bool OnApply() override {
        const map_header_t header = ReadHeader();
        const bool other_unit = header.Elevation != g_Map.header.Elevation;
        if (!header.Equals(g_Map.header))
            ChangeMapHeader(header);
        const type_set_t* set = Combo(IDC_MAP_TYPE_SET).Selected<const type_set_t*>().value_or(g_Map.type_set);
        const bool other_set = set != g_Map.type_set;
        if (other_set) {
            ChangeTypeSet(*set, true);
            ShowTypeSet();
        }
        if (other_set || other_unit)
            RedrawMap();
        return true;
    }
};

constexpr std::pair<int, bool map_header_t::*> kCompilerFlags[] = {
    {IDC_COMPILER_TRANSPARENT, &map_header_t::Transparent},
    {IDC_COMPILER_POI_INDEX, &map_header_t::POIIndex},
    {IDC_COMPILER_NUMBER_FIRST, &map_header_t::POINumberFirst},
    {IDC_COMPILER_ZIP_FIRST, &map_header_t::POIZipFirst},
    {IDC_COMPILER_KEEP_CROSSINGS, &map_header_t::MG},
    {IDC_COMPILER_NUMBERING, &map_header_t::Numbering},
    {IDC_COMPILER_ROUTING, &map_header_t::Routing},
};
constexpr std::pair<int, int32_t map_header_t::*> kCompilerNumbers[] = {
    {IDC_COMPILER_TRE_SIZE, &map_header_t::TreSize},
    {IDC_COMPILER_RGN_LIMIT, &map_header_t::RgnLimit},
};

std::string MarginText(const map_header_t& header) {
    return Format("%0.3f", header.TreMargin);
}

class CCompilerPage : public CPropertyPage {
public:
    CCompilerPage() : CPropertyPage(IDD_MAP_COMPILER) {}

private:
    void OnInit() override {
        const std::lock_guard lock(g_MapLock);
        const map_header_t& header = g_Map.header;
        CheckRadio({IDC_COMPILER_RGN_SECTIONS, IDC_COMPILER_POI_SECTIONS}, g_TxtPoiSections);
        SetChangedBy({IDC_COMPILER_RGN_SECTIONS, IDC_COMPILER_POI_SECTIONS});
        for (const auto& [id, field] : kCompilerNumbers)
            Item(id).SetInt(header.*field);
        Item(IDC_COMPILER_TRE_MARGIN).SetText(MarginText(header));
        for (const auto& [id, field] : kCompilerFlags) {
            Item(id).SetChecked(header.*field);
            SetChangedBy({id});
        }
        const combo_t preprocess = Combo(IDC_COMPILER_PREPROCESS);
        preprocess.Add("No", preprocess_t::kNone);
        preprocess.Add("Generalization only", preprocess_t::kGeneralize);
        preprocess.Add("Generalization + intersection", preprocess_t::kFull);
        preprocess.Select(header.Preprocess);
        EnableIndexOptions();
        OnClick(IDC_COMPILER_POI_INDEX, [this] { EnableIndexOptions(); });
    }

    std::optional<LRESULT> OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override {
        return HandleHyperlinkStatics(message, wparam, lparam);
    }

    void EnableIndexOptions() const {
        EnableItems({IDC_COMPILER_NUMBER_FIRST, IDC_COMPILER_ZIP_FIRST}, Item(IDC_COMPILER_POI_INDEX).IsChecked());
    }

    // A number that is still as it was shown keeps its value, which the text may not hold.
    bool OnApply() override {
        g_TxtPoiSections = Item(IDC_COMPILER_POI_SECTIONS).IsChecked();
        map_header_t header = g_Map.header;
        for (const auto& [id, field] : kCompilerNumbers) {
            if (Item(id).Int() != header.*field)
                header.*field = static_cast<int32_t>(ParseUInt(Item(id).Text()).value_or(0));
        }
        if (const std::string margin = Item(IDC_COMPILER_TRE_MARGIN).Text(); margin != MarginText(header))
            header.TreMargin = TextToFloat(margin);
        header.Preprocess = Combo(IDC_COMPILER_PREPROCESS).Selected<preprocess_t>().value_or(header.Preprocess);
        for (const auto& [id, field] : kCompilerFlags)
            header.*field = Item(id).IsChecked();
        if (!header.Equals(g_Map.header))
            ChangeMapHeader(header);
        return true;
    }
};

}  // namespace

page_ptr_t MakeMapHeaderPage() {
    return std::make_unique<CHeaderPage>();
}

page_ptr_t MakeMapCompilerPage() {
    return std::make_unique<CCompilerPage>();
}
