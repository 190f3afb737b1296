#include "AboutDlg.h"

CAboutDlg::CAboutDlg()
    : CDialog(CAboutDlg::IDD, NULL)
{
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()
