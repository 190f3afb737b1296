// The MFC-style class library of the layer.
#pragma once

#include <platform/win32.h>
#include <platform/afx/CString.h>
#include <platform/afx/CWinThread.h>
