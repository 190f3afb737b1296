/*
 * Runs the example's main dialog, from attaching its controls to the actions behind its buttons
 * and system-menu item. The base OnInitDialog comes first, then the menu, the icons and the
 * optional layout report. Most messages are answered on the dialog's own thread; the worker button
 * instead launches a thread that shows its own box. OK and Cancel both try to save a screenshot
 * before the base class ends the dialog.
 */
#include "example_dialog.h"

#include <cstdio>
#include <cstdlib>

#include <boost/bind/bind.hpp>
#include <tandro/tandro.hpp>

#include "window_png.h"

namespace {

// Runs on the worker: the box is the worker's own, owned by the dialog, so the dialog's
// thread is never blocked by it.
void show_worker_box(HWND owner) {
    // The prefix takes 11 characters and a 32-bit ID at most 8 hex digits, so the text fits with
    // its terminator.
    char caption[32];
    std::snprintf(caption, sizeof caption, "Thread ID: %x", static_cast<unsigned>(::GetCurrentThreadId()));
    ::MessageBoxA(owner, CExampleDlg::kWorkerText, caption, MB_OK | MB_ICONINFORMATION);
}

// With TANDRO_EXAMPLE_LAYOUT set, each control's rectangle relative to the dialog's
// top-left frame corner goes to stderr, so a script driving real input knows where to click.
void print_layout(const CWnd& dialog) {
    if (!std::getenv("TANDRO_EXAMPLE_LAYOUT")) return;
    static constexpr struct {
        int id;
        const char* name;
    } controls[] = {{IDC_HELLO, "hello"},   {IDC_WORKER_BOX, "worker"}, {IDC_CHECK, "check"},
                    {IDC_OWNER_DRAWN, "owner_drawn"}, {IDOK, "ok"},     {IDCANCEL, "cancel"}};
    RECT frame{};
    dialog.GetWindowRect(&frame);
    for (const auto& control : controls) {
        const CWnd* item = dialog.GetDlgItem(control.id);
        if (!item) continue;
        RECT r{};
        item->GetWindowRect(&r);
        std::fprintf(stderr, "layout %s %ld %ld %ld %ld\n", control.name, static_cast<long>(r.left - frame.left),
                     static_cast<long>(r.top - frame.top), static_cast<long>(r.right - frame.left),
                     static_cast<long>(r.bottom - frame.top));
    }
    std::fflush(stderr);
}

} // namespace

BEGIN_MESSAGE_MAP(CExampleDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_BN_CLICKED(IDC_HELLO, OnHello)
    ON_BN_CLICKED(IDC_WORKER_BOX, OnWorkerBox)
END_MESSAGE_MAP()

CExampleDlg::CExampleDlg(CWnd* pParent) : CDialog(IDD, pParent) {
    m_hIcon = ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME));
}

// Ties m_ownerDrawn to the dialog's control, so that drawing requests for it reach
// COwnerDrawnButton::DrawItem.
void CExampleDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_OWNER_DRAWN, m_ownerDrawn);
}

BOOL CExampleDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    if (CMenu* menu = GetSystemMenu(FALSE)) {
        CString about;
        about.LoadString(IDS_ABOUTBOX);
        menu->AppendMenu(MF_SEPARATOR);
        menu->AppendMenu(MF_STRING, IDM_ABOUTBOX, about);
    }
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    print_layout(*this);
    return TRUE;
}

void CExampleDlg::OnSysCommand(UINT nID, LPARAM lParam) {
    // The system uses the low four bits of nID itself, so they are masked off before comparing:
    // 0x0012 still counts as 0x0010. Other commands must go on to the base class, or moving and
    // closing the window would stop working.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        MessageBox(kAboutText, kAboutCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    CDialog::OnSysCommand(nID, lParam);
}

void CExampleDlg::OnHello() { MessageBox(kHelloText, kHelloCaption, MB_OK | MB_ICONINFORMATION); }

void CExampleDlg::OnWorkerBox() {
    // The window handle is bound by value, so the worker holds no pointer to the dialog object.
    tandro::worker_entry entry = tandro::launch(boost::bind(&show_worker_box, m_hWnd));
    tandro::register_worker(entry);
}

void CExampleDlg::OnOK() {
    SaveScreenshotIfAsked();
    CDialog::OnOK();
}

void CExampleDlg::OnCancel() {
    SaveScreenshotIfAsked();
    CDialog::OnCancel();
}

void CExampleDlg::SaveScreenshotIfAsked() {
    const char* path = std::getenv("TANDRO_EXAMPLE_SCREENSHOT");
    // A failed save is only reported; the dialog still closes. An unset or empty variable means no
    // screenshot.
    if (path && *path && !save_window_png(m_hWnd, path))
        std::fprintf(stderr, "tandro_layer_example: could not write %s\n", path);
}
