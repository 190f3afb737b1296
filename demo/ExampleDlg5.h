// Page 5: the caller tells a waiting worker to stop.
#pragma once

#include "StdAfx.h"
#include "res/resource.h"

#include <controls/PageDialog.h>

class CExampleDlg5 : public CPageDialog
{
public:
    explicit CExampleDlg5(CWnd* pParent = NULL);

    enum { IDD = IDD_EXAMPLE5 };

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnClose();
    afx_msg void OnWait();
    afx_msg void OnAbortWaiting();

    DECLARE_MESSAGE_MAP()

    // Run on worker threads.
    int MyFunctionWait(long lValue, CString strTag);
    void OnCompleteMyFunctionWait(int nReturnValue, unsigned int nErrorCode, unsigned long nCompletionKey);

    // The worker launched last; "Abort waiting" reaches only this one.
    tandro::worker_entry m_worker;
};
