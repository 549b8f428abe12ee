// The dialog in which the user picks the type of an object.
#pragma once

#define IDD_TYPE_CHOOSER 101
#define IDC_TYPE_LIST 1000
#define IDC_TYPE_APPLY 1014
#define IDC_TYPE_CODE 1142
