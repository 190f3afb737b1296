/*
 * Brackets a blocking ten-second sleep with two modal boxes that share the calling thread's
 * caption.
 */
#include "SleepReport.h"

#include "ThreadCaption.h"

void SleepAndReport(HWND hWndPage)
{
    CString strCaption = ThreadCaption();

    ::MessageBox(hWndPage, "Ready to sleep!", strCaption, MB_OK);
    ::Sleep(10000);
    ::MessageBox(hWndPage, "::Sleep( 10000 ) is completed.", strCaption, MB_OK);
}
