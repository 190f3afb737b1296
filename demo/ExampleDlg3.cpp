#include "ExampleDlg3.h"

#include "MyExceptionHandler.h"
#include "ThreadCaption.h"

CExampleDlg3::CExampleDlg3(CWnd* pParent)
    : CPageDialog(CExampleDlg3::IDD, pParent)
{
}

void CExampleDlg3::DoDataExchange(CDataExchange* pDX)
{
    CPageDialog::DoDataExchange(pDX);
}

BEGIN_MESSAGE_MAP(CExampleDlg3, CPageDialog)
    ON_WM_CLOSE()
    ON_BN_CLICKED(IDC_BUTTON1, OnDefaultExceptionHandler)
    ON_BN_CLICKED(IDC_BUTTON2, OnCustomExceptionHandler)
END_MESSAGE_MAP()

BOOL CExampleDlg3::OnInitDialog()
{
    CPageDialog::OnInitDialog();
    SetGripVisible(FALSE);
    return TRUE;
}

// The dialog manager's OK and Cancel (Enter, Escape) must not end a page.
void CExampleDlg3::OnOK()
{
}

void CExampleDlg3::OnCancel()
{
}

void CExampleDlg3::OnClose()
{
    CDialog::OnOK();
}

void CExampleDlg3::OnDefaultExceptionHandler()
{
    boost::function2<void, int, unsigned int> completion =
        tandro::on_completion(&CExampleDlg3::OnCompleteMyFunctionThrow, this, 777);

    tandro::worker_entry entry = tandro::launch(boost::bind(&CExampleDlg3::MyFunctionThrow, this, 100, "throw tag"),
                                                tandro::no_throw_exception<int>(), completion);
    tandro::register_worker(entry);
}

void CExampleDlg3::OnCustomExceptionHandler()
{
    boost::function2<void, int, unsigned int> completion =
        tandro::on_completion(&CExampleDlg3::OnCompleteMyFunctionThrow, this, 888);

    tandro::worker_entry entry = tandro::launch(boost::bind(&CExampleDlg3::MyFunctionThrow, this, 100, "throw tag"),
                                                MyExceptionHandler(), completion);
    tandro::register_worker(entry);
}

int CExampleDlg3::MyFunctionThrow(long lValue, CString strTag)
{
    if (lValue == 100)
        throw CString(strTag);
    return (int)lValue;
}

void CExampleDlg3::OnCompleteMyFunctionThrow(int nReturnValue, unsigned int nErrorCode, unsigned long nCompletionKey)
{
    CString strText;
    strText.Format("Completion Routine=&CExampleDlg3::OnCompleteMyFunctionThrow\n"
                   "Return Value=%d\nError Code=%d\nCompletion Key=%d",
                   nReturnValue, nErrorCode, nCompletionKey);
    ::MessageBox(m_hWnd, strText, ThreadCaption(), MB_OK);
}
