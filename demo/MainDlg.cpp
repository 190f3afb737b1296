#include "MainDlg.h"

#include "AboutDlg.h"
#include "ExampleDlg1.h"
#include "ExampleDlg2.h"
#include "ExampleDlg3.h"
#include "ExampleDlg4.h"
#include "ExampleDlg5.h"
#include "WorkerShutdown.h"

namespace
{

template <class TPage>
CDialog* NewPage()
{
    return new TPage;
}

// The panes from the top down; a pane's index is its caption's control id.
const struct
{
    LPCTSTR lpszTitle;
    UINT nIconID;
    CDialog* (*pfnNewPage)();
    UINT nIDPage;
} g_panes[] = {
    { "Tandro Launcher - tandro::launch()", IDI_LAUNCH, NewPage<CExampleDlg1>, CExampleDlg1::IDD },
    { "Completion Routine - tandro::on_completion()", IDI_COMPLETION, NewPage<CExampleDlg2>, CExampleDlg2::IDD },
    { "Exception Handler", IDI_EXCEPTION, NewPage<CExampleDlg3>, CExampleDlg3::IDD },
    { "Inter-thread Communications - From Caller Thread", IDI_WAIT_CALLER, NewPage<CExampleDlg4>, CExampleDlg4::IDD },
    { "Inter-thread Communications - From Worker Thread", IDI_WAIT_WORKER, NewPage<CExampleDlg5>, CExampleDlg5::IDD },
};

const int g_nPanes = (int)(sizeof(g_panes) / sizeof(g_panes[0]));

} // namespace

CMainDlg::CMainDlg(CWnd* pParent)
    : CDialog(CMainDlg::IDD, pParent)
{
    LPCTSTR lpszIcon = MAKEINTRESOURCE(IDR_MAINFRAME);
    m_hIcon = ::LoadIcon(AfxFindResourceHandle(lpszIcon, RT_GROUP_ICON), lpszIcon);
}

void CMainDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PANE_STACK, m_paneStack);
}

BEGIN_MESSAGE_MAP(CMainDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CMainDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    CMenu* pSysMenu = GetSystemMenu(FALSE);
    if (pSysMenu != NULL)
    {
        CString strAboutMenu;
        strAboutMenu.LoadString(IDS_ABOUTBOX);
        if (!strAboutMenu.IsEmpty())
        {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
        }
    }

    SendMessage(WM_SETICON, ICON_BIG, (LPARAM)m_hIcon);
    SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)m_hIcon);

    // The stack gives the captions their size when it lays the panes out.
    CRect rect;
    rect.SetRect(10, 10, 10, 10);
    UINT nID = 0;

    for (int nIndex = 0; nIndex < g_nPanes; nIndex++)
    {
        CPaneCaptionButton* pCaption = new CPaneCaptionButton;
        pCaption->Create(g_panes[nIndex].lpszTitle, WS_CHILD, rect, &m_paneStack, nID++);
        pCaption->SendMessage(WM_SETFONT, SendMessage(WM_GETFONT), TRUE);
        pCaption->InitCaption(g_panes[nIndex].nIconID);

        CWnd* pPage = CreatePage(nIndex, &m_paneStack);
        m_paneStack.AddPane(pCaption, pPage);
    }

    return TRUE;
}

CWnd* CMainDlg::CreatePage(int nIndex, CWnd* pParent)
{
    if (nIndex < 0 || nIndex >= g_nPanes)
        return NULL;

    CDialog* pPage = g_panes[nIndex].pfnNewPage();
    pPage->Create(g_panes[nIndex].nIDPage, pParent);
    return pPage;
}

void CMainDlg::OnSysCommand(UINT nID, LPARAM /*lParam*/)
{
    if ((nID & 0xFFF0) == IDM_ABOUTBOX)
    {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    }
    else
    {
        Default();
    }
}

void CMainDlg::OnPaint()
{
    if (IsIconic())
    {
        CPaintDC dc(this);

        SendMessage(WM_ICONERASEBKGND, (WPARAM)dc.GetSafeHdc(), 0);

        CRect rect;
        GetClientRect(&rect);
        int x = (rect.Width() - GetSystemMetrics(SM_CXICON) + 1) / 2;
        int y = (rect.Height() - GetSystemMetrics(SM_CYICON) + 1) / 2;

        dc.DrawIcon(x, y, m_hIcon);
    }
    else
    {
        Default();
    }
}

HCURSOR CMainDlg::OnQueryDragIcon()
{
    return (HCURSOR)m_hIcon;
}

void CMainDlg::OnDestroy()
{
    // The pages still have their windows, and their workers' functions read them: stop the
    // workers now, before the windows go and the stack deletes the pages.
    StopRegisteredWorkers();
    CDialog::OnDestroy();
}
