// The dialog that runs the outside map compiler.
#pragma once

// Where its maker answers; the dialog, the map's compiler page and the error box after a failed run all show it.
#define COMPILER_WEB_ADDRESS "http://example.org/compiler/"

#define IDD_COMPILER_EXPORT 571
#define IDC_COMPILE_PATH 1119
#define IDC_COMPILE_BROWSE 1120
#define IDC_COMPILE_POINTS_ONLY 1159
#define IDC_COMPILE_REPORT 1160
#define IDC_COMPILE_START 1161
