// The small dialogs that many features share, and their controls.
#pragma once

// The static at the left of every wizard page.
#define IDC_WIZARD_BANNER 1174

#define IDD_LOG 110
#define IDC_LOG_TEXT 1007
#define IDC_LOG_NOTE 1221

#define IDD_SOURCE_TEXT 120
#define IDC_SOURCE_TEXT 1004

#define IDD_INPUT_NUMBER 557
#define IDC_INPUT_PROMPT 1081
#define IDC_INPUT_NUMBER 1121

#define IDD_EDIT_LINES 126
#define IDD_EDIT_LINE 513
#define IDC_EDITED_TEXT 1085

#define IDD_RECT_BOUNDS 503
#define IDC_BOUNDS_WEST 1001
#define IDC_BOUNDS_EAST 1002
#define IDC_BOUNDS_NORTH 1087
#define IDC_BOUNDS_SOUTH 1088

#define IDD_VERTEX_COORDS 502
#define IDC_VERTEX_LATITUDE 1100
#define IDC_VERTEX_LONGITUDE 1101
#define IDC_VERTEX_COPY 34079
#define IDC_VERTEX_PASTE 34081

#define IDD_ABOUT 100
#define IDC_ABOUT_VERSION 1023
#define IDC_ABOUT_TRADEMARKS 1141
#define IDC_ABOUT_ICON 1024
