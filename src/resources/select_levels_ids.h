// The dialog in which the user ticks levels.
#pragma once

#define IDD_SELECT_LEVELS 123
#define IDC_SELECT_LEVELS_LIST 1078
