// Page 2: a completion routine with a completion key.
#pragma once

#include "StdAfx.h"
#include "res/resource.h"

#include <controls/PageDialog.h>

class CExampleDlg2 : public CPageDialog
{
public:
    explicit CExampleDlg2(CWnd* pParent = NULL);

    enum { IDD = IDD_EXAMPLE2 };

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnClose();
    afx_msg void OnSleepThenNotify();

    DECLARE_MESSAGE_MAP()

    // Run on worker threads.
    int MyFunction1();
    void OnCompleteMyFunction1(int nReturnValue, unsigned int nErrorCode, unsigned long nCompletionKey);
};
