// The dialogs that select objects by type and by label.
#pragma once

#define IDD_TYPE_FILTER 558
#define IDD_LABEL_FILTER 559

#define IDC_FILTER_TYPE 1005
#define IDC_FILTER_CHOOSE_TYPE 1118
#define IDC_FILTER_KIND 1150
#define IDC_FILTER_CASE 1152
#define IDC_FILTER_REGEXP 1153
#define IDC_FILTER_PATTERN 1154
#define IDC_FILTER_IN_SELECTION 1266
