#include "shell/toolbar.h"

#include <commctrl.h>

#include "platform/win/handle.h"
#include "resources/command_ids.h"
#include "resources/picture_ids.h"
#include "shell/app.h"
#include "shell/commands/command_table.h"
#include "shell/scale_box.h"

namespace {

constexpr int kToolbarId = 100;
constexpr int kImageSize = 16;
constexpr int kImageCount = 30;
// Tighter than usual, so that the whole row fits into the window of the first start. Only the width is pinched: the
// toolbar keeps its height.
constexpr SIZE kButtonPadding = {5, 6};
constexpr int kSeparatorWidth = 2;

struct button_t {
    int command;
    BYTE style = BTNS_BUTTON;
};

constexpr button_t kSeparator = {0, BTNS_SEP};

// The buttons take the images of the strip in turn.
constexpr button_t kButtons[] = {
    {IDM_FILE_ADD},
    {IDM_FILE_SAVE},
    {IDM_FILE_CLOSE},
    kSeparator,
    {IDM_FILE_PRINT},
    {IDM_FILE_MAP_PROPERTIES},
    {IDM_ADDRESS_ITEMS},
    {IDM_VIEW_WTR_LIST},
    kSeparator,
    {IDM_VIEW_GPS_PANEL, BTNS_CHECK},
    kSeparator,
    {IDM_TOOL_DRAG, BTNS_GROUP},
    {IDM_TOOL_ZOOM, BTNS_GROUP},
    {IDM_TOOL_SELECT, BTNS_GROUP},
    {IDM_TOOL_NODES, BTNS_GROUP},
    {IDM_TOOL_CREATE, BTNS_GROUP | BTNS_DROPDOWN},
    {IDM_TOOL_TRIM, BTNS_GROUP},
    {IDM_TOOL_TRANSFORM, BTNS_GROUP | BTNS_DROPDOWN},
    kSeparator,
    {kScaleBoxId, BTNS_SEP},
    {IDM_VIEW_ZOOM_IN},
    {IDM_VIEW_ZOOM_OUT},
    kSeparator,
    {IDM_VIEW_LABELS, BTNS_CHECK},
    {IDM_VIEW_RULER, BTNS_CHECK},
    {IDM_VIEW_GRID, BTNS_CHECK},
    {IDM_VIEW_TRANSPARENT_POLYGONS, BTNS_CHECK},
    {IDM_VIEW_ATTACHMENTS, BTNS_CHECK},
    {IDM_VIEW_ROUTING_NODES, BTNS_CHECK},
    {IDM_VIEW_ROAD_CLASSES, BTNS_CHECK},
    kSeparator,
    {IDM_EDIT_UNDO, BTNS_DROPDOWN},
    {IDM_EDIT_REDO, BTNS_DROPDOWN},
    kSeparator,
    {IDM_EDIT_CUT},
    {IDM_EDIT_COPY},
    {IDM_EDIT_PASTE},
    {IDM_EDIT_DELETE},
};

std::vector<TBBUTTON> DescribeButtons() {
    std::vector<TBBUTTON> buttons;
    int next_image = 0;
    for (const auto& [command, style] : kButtons) {
        if (command == kScaleBoxId && !g_IsWinNT)
            continue;
        // A separator keeps its width in place of an image.
        const int image = style != BTNS_SEP        ? next_image++
                          : command == kScaleBoxId ? GetScaleBoxWidth()
                                                   : kSeparatorWidth;
        buttons.push_back({.iBitmap = image, .idCommand = command, .fsState = TBSTATE_ENABLED, .fsStyle = style});
    }
    return buttons;
}

RECT ButtonRect(int command) {
    RECT rect = {};
    SendMessageA(g_Toolbar, TB_GETRECT, command, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

void ShowDropDown(int command) {
    const command_t* row = FindCommand(command);
    if (!row || !row->fill_drop_down)
        return;
    const menu_t popup(CreatePopupMenu());
    row->fill_drop_down(popup);

    TPMPARAMS button = {sizeof button, ButtonRect(command)};
    RECT& rect = button.rcExclude;
    MapWindowPoints(g_Toolbar, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
    TrackPopupMenuEx(popup, TPM_RIGHTALIGN | TPM_VERTICAL, rect.right, rect.bottom, g_MainWindow, &button);
}

// The tooltip drops the ampersand and the shortcut by itself.
template <typename TipInfo, typename GetMenuText>
void FillTooltip(NMHDR& header, GetMenuText get_menu_text) {
    auto& tip = reinterpret_cast<TipInfo&>(header);
    get_menu_text(GetMenu(g_MainWindow), static_cast<UINT>(header.idFrom), tip.szText, ARRAYSIZE(tip.szText),
                  MF_BYCOMMAND);
    tip.lpszText = tip.szText;
}

}  // namespace

bool CreateToolbar() {
    const std::vector<TBBUTTON> buttons = DescribeButtons();
    g_Toolbar = CreateToolbarEx(
        g_MainWindow,
        WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | CCS_NODIVIDER | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS,
        kToolbarId, kImageCount, g_AppInstance, kStripMainToolbar, buttons.data(), static_cast<int>(buttons.size()),
        kImageSize, kImageSize, kImageSize, kImageSize, sizeof(TBBUTTON));
    if (!g_Toolbar)
        return false;
    SendMessageA(g_Toolbar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    SendMessageA(g_Toolbar, TB_SETPADDING, 0, MAKELPARAM(kButtonPadding.cx, kButtonPadding.cy));
    SendMessageA(g_Toolbar, TB_SETBUTTONSIZE, 0,
                 MAKELPARAM(kImageSize + kButtonPadding.cx, kImageSize + kButtonPadding.cy));
    SendMessageA(g_Toolbar, TB_AUTOSIZE, 0, 0);
    if (g_IsWinNT)
        CreateScaleBox(g_Toolbar, ButtonRect(kScaleBoxId).left);
    return true;
}

void MirrorMenuInToolbar(HMENU menu) {
    for (const auto& [command, style] : kButtons) {
        if (style == BTNS_SEP)
            continue;
        constexpr UINT kNoSuchItem = UINT_MAX;
        UINT item = GetMenuState(menu, command, MF_BYCOMMAND);
        if (item == kNoSuchItem)
            item = MF_GRAYED;
        if (!(style & BTNS_DROPDOWN))
            SendMessageA(g_Toolbar, style == BTNS_CHECK ? TB_CHECKBUTTON : TB_PRESSBUTTON, command,
                         (item & MF_CHECKED) != 0);
        SendMessageA(g_Toolbar, TB_ENABLEBUTTON, command, !(item & MF_GRAYED));
    }
}

void OnToolbarNotify(NMHDR& header) {
    switch (header.code) {
        case TBN_DROPDOWN: ShowDropDown(reinterpret_cast<NMTOOLBARA&>(header).iItem); break;
        case TTN_GETDISPINFOA: FillTooltip<NMTTDISPINFOA>(header, GetMenuStringA); break;
        case TTN_GETDISPINFOW: FillTooltip<NMTTDISPINFOW>(header, GetMenuStringW); break;
        case NM_RCLICK:
            if (g_ScaleBoxFocused)
                SetFocus(g_MainWindow);
            break;
    }
}
