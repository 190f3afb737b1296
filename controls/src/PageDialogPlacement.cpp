// The placement kept in the application profile as "left,top,right,bottom,showCmd,flags".
#include <controls/PageDialog.h>

#include <cstdio>

void CPageDialog::PersistPlacement(LPCTSTR lpszSection, LPCTSTR lpszEntry)
{
    m_strSection = lpszSection;
    m_strEntry = lpszEntry;
    m_bPersist = TRUE;
    RestorePlacement();
}

void CPageDialog::RestorePlacement()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL)
        return;
    CString strPlacement = pApp->GetProfileString(m_strSection, m_strEntry);
    if (strPlacement.IsEmpty())
        return;

    WINDOWPLACEMENT wp = {};
    wp.length = sizeof(wp);
    if (!GetWindowPlacement(&wp))
        return;
    int nLeft, nTop, nRight, nBottom, nShowCmd, nFlags;
    // A value with fewer than six numbers (damaged, or written by something else) is ignored.
    if (sscanf(strPlacement, "%d,%d,%d,%d,%d,%d", &nLeft, &nTop, &nRight, &nBottom, &nShowCmd,
               &nFlags) != 6)
        return;
    wp.rcNormalPosition = CRect(nLeft, nTop, nRight, nBottom);
    wp.showCmd = static_cast<UINT>(nShowCmd);
    wp.flags = static_cast<UINT>(nFlags);
    SetWindowPlacement(&wp);
}

void CPageDialog::StorePlacement()
{
    CWinApp* pApp = AfxGetApp();
    WINDOWPLACEMENT wp = {};
    wp.length = sizeof(wp);
    if (pApp == NULL || !GetWindowPlacement(&wp))
        return;
    const RECT& rc = wp.rcNormalPosition;
    CString strPlacement;
    strPlacement.Format("%d,%d,%d,%d,%d,%d", rc.left, rc.top, rc.right, rc.bottom,
                        static_cast<int>(wp.showCmd), static_cast<int>(wp.flags));
    pApp->WriteProfileString(m_strSection, m_strEntry, strPlacement);
}
