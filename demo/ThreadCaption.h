// The caption of every box the pages show: the id of the thread showing it.
#pragma once

#include "StdAfx.h"

// "Thread ID: %x" with the calling thread's id, in lower-case hexadecimal.
CString ThreadCaption();
