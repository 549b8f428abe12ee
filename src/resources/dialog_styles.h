// What all dialog templates have in common. Margins are 7 dialog units, and buttons 50 x 14 unless their text needs
// more.
#pragma once

#include "resources/common_dialogs_ids.h"

#define DIALOG_FONT FONT 8, "MS Shell Dlg"
#define MODAL_STYLE STYLE DS_SHELLFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
#define FLOATING_STYLE \
    STYLE DS_SHELLFONT | WS_CHILD | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS EXSTYLE WS_EX_TOOLWINDOW
#define PAGE_STYLE STYLE DS_SHELLFONT | WS_CHILD | WS_DISABLED | WS_CAPTION

#define DROP_LIST CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP
#define TEXT_BOX ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL
#define TEXT_VIEWER TEXT_BOX | ES_READONLY | ES_NOHIDESEL
#define LINES_BOX ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL
#define VALUE_BOX ES_AUTOHSCROLL | ES_READONLY
#define REPORT_LIST LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP

// The control of a swatch_t.
#define SWATCH(id, x, y) CONTROL "", id, WC_LISTVIEW, LVS_LIST | WS_BORDER, x, y, 28, 14

// The pages of a wizard have one size, and their own controls begin at x = 92.
#define WIZARD_WIDTH 330
#define WIZARD_HEIGHT 190
#define WIZARD_BANNER CONTROL "", IDC_WIZARD_BANNER, "Static", SS_BLACKFRAME, 0, 0, 80, 148
