/*
 * Takes the application object from library initialisation through InitInstance to its message
 * loop, and returns the exit code.
 */
#include <cstdio>

#include <platform/afx/CWinApp.h>
#include <platform/afx/CWnd.h>

int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow) {
    CWinApp* app = AfxGetApp();
    if (!app) {
        std::fputs("tandro: the program defines no application object (a global CWinApp)\n", stderr);
        return 1;
    }
    AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
    if (!app->InitInstance()) {
        // A failed InitInstance may already have created the main window, so it goes before
        // ExitInstance supplies the exit code.
        if (app->m_pMainWnd) app->m_pMainWnd->DestroyWindow();
        return app->ExitInstance();
    }
    return app->Run();
}
