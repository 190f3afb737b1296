#include "ExampleDlg1.h"

#include "SleepReport.h"
#include "ThreadCaption.h"

CExampleDlg1::CExampleDlg1(CWnd* pParent)
    : CPageDialog(CExampleDlg1::IDD, pParent)
{
}

void CExampleDlg1::DoDataExchange(CDataExchange* pDX)
{
    CPageDialog::DoDataExchange(pDX);
}

BEGIN_MESSAGE_MAP(CExampleDlg1, CPageDialog)
    ON_WM_CLOSE()
    ON_BN_CLICKED(IDC_BUTTON1, OnSayHello)
    ON_BN_CLICKED(IDC_BUTTON2, OnSleep)
END_MESSAGE_MAP()

BOOL CExampleDlg1::OnInitDialog()
{
    CPageDialog::OnInitDialog();
    SetGripVisible(FALSE);
    return TRUE;
}

// The dialog manager's OK and Cancel (Enter, Escape) must not end a page.
void CExampleDlg1::OnOK()
{
}

void CExampleDlg1::OnCancel()
{
}

void CExampleDlg1::OnClose()
{
    CDialog::OnOK();
}

void CExampleDlg1::OnSayHello()
{
    tandro::worker_entry entry = tandro::launch(boost::bind(&CExampleDlg1::MyFunctionHello, this, 123, "Hello!"));
    tandro::register_worker(entry);
}

void CExampleDlg1::OnSleep()
{
    tandro::worker_entry entry = tandro::launch(boost::bind(&CExampleDlg1::MyFunctionSleep, this));
    tandro::register_worker(entry);
}

void CExampleDlg1::MyFunctionHello(long /*lValue*/, CString strText)
{
    ::MessageBox(m_hWnd, strText, ThreadCaption(), MB_OK);
}

void CExampleDlg1::MyFunctionSleep()
{
    SleepAndReport(m_hWnd);
}
