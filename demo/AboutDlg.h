// The About box, shown from the main dialog's system menu.
#pragma once

#include "StdAfx.h"
#include "res/resource.h"

class CAboutDlg : public CDialog
{
public:
    CAboutDlg();

    enum { IDD = IDD_ABOUTBOX };

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};
