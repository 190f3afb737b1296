// The worker's side of the sleeping examples of pages 1 and 4.
#pragma once

#include "StdAfx.h"

// On a worker: says it is ready, sleeps 10000 ms once that box is closed, says it is done.
// Both boxes are owned by hWndPage.
void SleepAndReport(HWND hWndPage);
