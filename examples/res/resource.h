// Ids of the example program's resources.
#pragma once

#define IDR_MAINFRAME 128
#define IDD_EXAMPLE_DIALOG 102

#define IDC_HELLO 1000
#define IDC_WORKER_BOX 1001
#define IDC_CHECK 1002
#define IDC_OWNER_DRAWN 1003

// A system-menu command: below 0xF000, its low four bits clear as the system menu expects.
#define IDM_ABOUTBOX 0x0010
#define IDS_ABOUTBOX 101
