// The dialogs that float over the view for the tools.
#pragma once

#define IDD_SNAP_OPTIONS 127
#define IDC_SNAP_TOOLBAR 100

#define IDD_TRANSFORM_SHIFT 530
#define IDD_TRANSFORM_AFFINE 104
#define IDD_TRANSFORM_QUADRATIC 526
#define IDC_TRANSFORM_APPLY 1014
// Runs of six, by pair.
#define IDC_PAIR_FIRST 1015
#define IDC_PAIR_GO_TO_FIRST 1021
#define IDC_PAIR_CLEAR_FIRST 1027
#define IDC_TRANSFORM_LOAD 1140
#define IDC_TRANSFORM_SAVE 1141
