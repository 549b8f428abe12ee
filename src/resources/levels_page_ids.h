// The wizards' page of levels.
#pragma once

#define IDD_LEVELS_PAGE 108
#define IDC_TARGET_LEVELS 1038
