#include "ExampleDlg4.h"

#include "SleepReport.h"
#include "ThreadCaption.h"

CExampleDlg4::CExampleDlg4(CWnd* pParent)
    : CPageDialog(CExampleDlg4::IDD, pParent)
{
}

void CExampleDlg4::DoDataExchange(CDataExchange* pDX)
{
    CPageDialog::DoDataExchange(pDX);
}

BEGIN_MESSAGE_MAP(CExampleDlg4, CPageDialog)
    ON_WM_CLOSE()
    ON_BN_CLICKED(IDC_BUTTON1, OnWaitWithMessageLoop)
END_MESSAGE_MAP()

BOOL CExampleDlg4::OnInitDialog()
{
    CPageDialog::OnInitDialog();
    SetGripVisible(FALSE);
    return TRUE;
}

// The dialog manager's OK and Cancel (Enter, Escape) must not end a page.
void CExampleDlg4::OnOK()
{
}

void CExampleDlg4::OnCancel()
{
}

void CExampleDlg4::OnClose()
{
    CDialog::OnOK();
}

void CExampleDlg4::OnWaitWithMessageLoop()
{
    CString strCaption = ThreadCaption();

    tandro::worker_entry entry = tandro::launch(boost::bind(&CExampleDlg4::MyFunctionSleep, this));
    tandro::register_worker(entry);

    DWORD dwResult = tandro::wait_with_message_loop(entry.thread.get(), 5000);
    if (dwResult == WAIT_OBJECT_0)
        ::MessageBox(m_hWnd, "WAIT_OBJECT_0", strCaption, MB_OK);
    else if (dwResult == WAIT_TIMEOUT)
        ::MessageBox(m_hWnd, "WAIT_TIMEOUT", strCaption, MB_OK);
}

void CExampleDlg4::MyFunctionSleep()
{
    SleepAndReport(m_hWnd);
}
