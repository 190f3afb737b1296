#include "tandro_demo.h"

#include "MainDlg.h"

BEGIN_MESSAGE_MAP(CDemoApp, CWinApp)
    ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

CDemoApp::CDemoApp()
    : CWinApp(NULL)
{
}

BOOL CDemoApp::InitInstance()
{
    AfxEnableControlContainer();
    Enable3dControls();

    // The first use of the registry creates it, its lock and its exit-time shutdown here, on
    // the main thread, before any worker can race for them.
    tandro::lock_registry();

    {
        CMainDlg dlg;
        m_pMainWnd = &dlg;
        dlg.DoModal();
    }

    // The dialog has ended: returning FALSE ends the program rather than start its loop.
    return FALSE;
}
