// Ids of the program's resources.
#pragma once

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_TANDRO_DEMO_DIALOG 102

#define IDR_MAINFRAME 128
#define IDI_LAUNCH 129
#define IDI_COMPLETION 130
#define IDI_EXCEPTION 131
#define IDI_WAIT_CALLER 132
#define IDI_WAIT_WORKER 133

#define IDD_EXAMPLE1 136
#define IDD_EXAMPLE2 137
#define IDD_EXAMPLE3 138
#define IDD_EXAMPLE4 139
#define IDD_EXAMPLE5 140

// Control 1000 of the main dialog is the frame the pane stack takes over; on the pages it is
// the first button.
#define IDC_PANE_STACK 1000
#define IDC_BUTTON1 1000
#define IDC_BUTTON2 1002

// A system-menu command: below 0xF000, its low four bits clear as the system menu expects.
#define IDM_ABOUTBOX 0x0010
