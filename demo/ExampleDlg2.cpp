#include "ExampleDlg2.h"

#include "ThreadCaption.h"

CExampleDlg2::CExampleDlg2(CWnd* pParent)
    : CPageDialog(CExampleDlg2::IDD, pParent)
{
}

void CExampleDlg2::DoDataExchange(CDataExchange* pDX)
{
    CPageDialog::DoDataExchange(pDX);
}

BEGIN_MESSAGE_MAP(CExampleDlg2, CPageDialog)
    ON_WM_CLOSE()
    ON_BN_CLICKED(IDC_BUTTON1, OnSleepThenNotify)
END_MESSAGE_MAP()

BOOL CExampleDlg2::OnInitDialog()
{
    CPageDialog::OnInitDialog();
    SetGripVisible(FALSE);
    return TRUE;
}

// The dialog manager's OK and Cancel (Enter, Escape) must not end a page.
void CExampleDlg2::OnOK()
{
}

void CExampleDlg2::OnCancel()
{
}

void CExampleDlg2::OnClose()
{
    CDialog::OnOK();
}

void CExampleDlg2::OnSleepThenNotify()
{
    boost::function2<void, int, unsigned int> completion =
        tandro::on_completion(&CExampleDlg2::OnCompleteMyFunction1, this, 777);

    tandro::worker_entry entry = tandro::launch(boost::bind(&CExampleDlg2::MyFunction1, this), completion);
    tandro::register_worker(entry);
}

int CExampleDlg2::MyFunction1()
{
    ::MessageBox(m_hWnd, "Ready to sleep!", ThreadCaption(), MB_OK);
    ::Sleep(10000);
    return 345;
}

void CExampleDlg2::OnCompleteMyFunction1(int nReturnValue, unsigned int nErrorCode, unsigned long nCompletionKey)
{
    CString strText;
    strText.Format("Completion Routine=&CExampleDlg2::OnCompleteMyFunction1\n"
                   "Message=::Sleep( 10000 ) is completed.\n"
                   "Return Value=%d\nError Code=%d\nCompletion Key=%d",
                   nReturnValue, nErrorCode, nCompletionKey);
    ::MessageBox(m_hWnd, strText, ThreadCaption(), MB_OK);
}
