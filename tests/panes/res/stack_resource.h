// Ids of the stack suites' resources.
#pragma once

#define IDD_STACK_TEST 4101
#define IDC_STACK 1000
#define IDC_FRAME_PROBE 1001
