// Ids of the controls tests' resources.
#pragma once

#define IDI_SQUARE32 3001
#define IDI_SQUARE22 3002
#define IDB_PICTURE 3003
#define IDC_CROSSHAIR 3004
#define IDR_DROPMENU 3005
#define IDS_TIP 3006
#define IDS_EMPTY_TIP 3007
#define IDR_CLICK 3008
#define IDD_HOVER 3009

#define ID_DROP_FIRST 3101
#define ID_DROP_SECOND 3102

// The buttons of IDD_HOVER, one per style a hover button may be attached to.
#define IDC_PUSH 3201
#define IDC_DEFAULT 3202
#define IDC_CHECK 3203
#define IDC_AUTO3 3204
#define IDC_STATE3 3205
#define IDC_OWNER 3206
#define IDC_RADIO 3207
#define IDC_NEXT 3208
