// Page 3: the default and a custom exception handler.
#pragma once

#include "StdAfx.h"
#include "res/resource.h"

#include <controls/PageDialog.h>

class CExampleDlg3 : public CPageDialog
{
public:
    explicit CExampleDlg3(CWnd* pParent = NULL);

    enum { IDD = IDD_EXAMPLE3 };

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnClose();
    afx_msg void OnDefaultExceptionHandler();
    afx_msg void OnCustomExceptionHandler();

    DECLARE_MESSAGE_MAP()

    // Run on worker threads.
    int MyFunctionThrow(long lValue, CString strTag);
    void OnCompleteMyFunctionThrow(int nReturnValue, unsigned int nErrorCode, unsigned long nCompletionKey);
};
