// Page 1: launching bound member functions.
#pragma once

#include "StdAfx.h"
#include "res/resource.h"

#include <controls/PageDialog.h>

class CExampleDlg1 : public CPageDialog
{
public:
    explicit CExampleDlg1(CWnd* pParent = NULL);

    enum { IDD = IDD_EXAMPLE1 };

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnClose();
    afx_msg void OnSayHello();
    afx_msg void OnSleep();

    DECLARE_MESSAGE_MAP()

    // Run on worker threads.
    void MyFunctionHello(long lValue, CString strText);
    void MyFunctionSleep();
};
