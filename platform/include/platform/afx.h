// The MFC-style class library of the layer.
#pragma once

#include <platform/win32.h>
#include <platform/afx/CString.h>
#include <platform/afx/CWinThread.h>
#include <platform/afx/CObject.h>
#include <platform/afx/CArray.h>
#include <platform/afx/CCmdTarget.h>
#include <platform/afx/CWnd.h>
#include <platform/afx/CWinApp.h>
#include <platform/afx/CDataExchange.h>
#include <platform/afx/CClientDC.h>
#include <platform/afx/CPaintDC.h>
#include <platform/afx/CWindowDC.h>
#include <platform/afx/CDC.h>
#include <platform/afx/CDialog.h>
#include <platform/afx/CMenu.h>
#include <platform/afx/CStatic.h>
#include <platform/afx/CButton.h>
#include <platform/afx/CToolTipCtrl.h>
