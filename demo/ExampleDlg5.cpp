#include "ExampleDlg5.h"

#include "ThreadCaption.h"

CExampleDlg5::CExampleDlg5(CWnd* pParent)
    : CPageDialog(CExampleDlg5::IDD, pParent)
{
}

void CExampleDlg5::DoDataExchange(CDataExchange* pDX)
{
    CPageDialog::DoDataExchange(pDX);
}

BEGIN_MESSAGE_MAP(CExampleDlg5, CPageDialog)
    ON_WM_CLOSE()
    ON_BN_CLICKED(IDC_BUTTON1, OnWait)
    ON_BN_CLICKED(IDC_BUTTON2, OnAbortWaiting)
END_MESSAGE_MAP()

BOOL CExampleDlg5::OnInitDialog()
{
    CPageDialog::OnInitDialog();
    SetGripVisible(FALSE);
    return TRUE;
}

// The dialog manager's OK and Cancel (Enter, Escape) must not end a page.
void CExampleDlg5::OnOK()
{
}

void CExampleDlg5::OnCancel()
{
}

void CExampleDlg5::OnClose()
{
    CDialog::OnOK();
}

void CExampleDlg5::OnWait()
{
    boost::function2<void, int, unsigned int> completion =
        tandro::on_completion(&CExampleDlg5::OnCompleteMyFunctionWait, this, 777);

    m_worker = tandro::launch(boost::bind(&CExampleDlg5::MyFunctionWait, this, 123, "my function tag"), completion);
    tandro::register_worker(m_worker);
}

void CExampleDlg5::OnAbortWaiting()
{
    tandro::request_abort(m_worker);
    tandro::wait_with_message_loop(m_worker.thread.get(), 5000);
}

int CExampleDlg5::MyFunctionWait(long /*lValue*/, CString /*strTag*/)
{
    for (int nPass = 0; nPass < 10; nPass++)
    {
        ::Sleep(1000);
        if (tandro::abort_requested())
            return 999;
    }
    return 100;
}

void CExampleDlg5::OnCompleteMyFunctionWait(int nReturnValue, unsigned int nErrorCode, unsigned long nCompletionKey)
{
    CString strText;
    strText.Format("Completion Routine=&CExampleDlg5::OnCompleteMyFunctionWait\n"
                   "Return Value=%d\nError Code=%d\nCompletion Key=%d",
                   nReturnValue, nErrorCode, nCompletionKey);
    ::MessageBox(m_hWnd, strText, ThreadCaption(), MB_OK);
}
