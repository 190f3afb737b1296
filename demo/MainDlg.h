// The main dialog: a stack of five panes, one example page in each.
#pragma once

#include "StdAfx.h"
#include "res/resource.h"

#include <controls/PaneCaptionButton.h>
#include <controls/PaneStack.h>

class CMainDlg : public CDialog
{
public:
    explicit CMainDlg(CWnd* pParent = NULL);

    enum { IDD = IDD_TANDRO_DEMO_DIALOG };

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    // The page of pane nIndex, created as a child of pParent.
    CWnd* CreatePage(int nIndex, CWnd* pParent);

    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg void OnDestroy();

    DECLARE_MESSAGE_MAP()

    CPaneStack m_paneStack;
    HICON m_hIcon;
};
