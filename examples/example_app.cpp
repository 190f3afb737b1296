// The example program: an application object whose only window is its modal main dialog.
#include <platform/afx.h>

#include "example_dialog.h"

class CExampleApp : public CWinApp {
public:
    BOOL InitInstance() override {
        CExampleDlg dlg;
        m_pMainWnd = &dlg;
        dlg.DoModal();
        // The dialog has ended: returning FALSE ends the program rather than start its loop.
        return FALSE;
    }
};

CExampleApp theApp;
