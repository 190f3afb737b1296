// Page 4: the caller waits for its worker while its windows keep working.
#pragma once

#include "StdAfx.h"
#include "res/resource.h"

#include <controls/PageDialog.h>

class CExampleDlg4 : public CPageDialog
{
public:
    explicit CExampleDlg4(CWnd* pParent = NULL);

    enum { IDD = IDD_EXAMPLE4 };

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnClose();
    afx_msg void OnWaitWithMessageLoop();

    DECLARE_MESSAGE_MAP()

    // Run on worker threads.
    void MyFunctionSleep();
};
