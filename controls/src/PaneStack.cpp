#include <controls/PaneStack.h>

#include <new>

namespace {

// SS_BLACKFRAME and its kin live in the style's low bits; without them the static is a plain
// empty one that draws no frame behind the panes.
constexpr DWORD kStaticKindBits = 7;
constexpr UINT kPlaceFlags = SWP_SHOWWINDOW | SWP_NOZORDER;

} // namespace

BEGIN_MESSAGE_MAP(CPaneStack, CStatic)
    ON_WM_SIZE()
    ON_MESSAGE(WM_CAPTION_CLICKED, OnCaptionClicked)
END_MESSAGE_MAP()

CPaneStack::CPaneStack() : m_nCaptionHeight(30) {}

CPaneStack::~CPaneStack() {
    for (INT_PTR i = 0; i < m_arrPanes.GetSize(); i++) {
        PANE_ENTRY* pEntry = m_arrPanes[i];
        // When the dialog went first its children went with it: DestroyWindow finds nothing.
        pEntry->pCaption->DestroyWindow();
        delete pEntry->pCaption;
        pEntry->pPage->DestroyWindow();
        delete pEntry->pPage;
        delete pEntry;
    }
    m_arrPanes.RemoveAll();
}

PANE_ENTRY* CPaneStack::NewPaneEntry() { return new (std::nothrow) PANE_ENTRY{}; }

INT_PTR CPaneStack::FindCaption(HWND hCaption) const {
    // A caption whose window is gone has no handle; NULL names none of them.
    if (hCaption == nullptr) return -1;
    for (INT_PTR i = 0; i < m_arrPanes.GetSize(); i++)
        if (m_arrPanes[i]->pCaption->GetSafeHwnd() == hCaption) return i;
    return -1;
}

BOOL CPaneStack::IsPaneWindow(const CWnd* pWnd) const {
    for (INT_PTR i = 0; i < m_arrPanes.GetSize(); i++)
        if (m_arrPanes[i]->pCaption == pWnd || m_arrPanes[i]->pPage == pWnd) return TRUE;
    return FALSE;
}

int CPaneStack::AddPane(CWnd* pCaption, CWnd* pPage) {
    // Each window is deleted once, by this stack: a second claim on one would delete it twice.
    if (pCaption == nullptr || pPage == nullptr || pCaption == pPage || IsPaneWindow(pCaption) ||
        IsPaneWindow(pPage))
        return -1;

    PANE_ENTRY* pEntry = nullptr;
    INT_PTR nIndex = -1;
    try {
        pEntry = NewPaneEntry();
        if (pEntry != nullptr) {
            pEntry->pCaption = pCaption;
            pEntry->pPage = pPage;
            pEntry->bExpanded = TRUE;
            nIndex = m_arrPanes.Add(pEntry);
        }
    } catch (const std::bad_alloc&) {
        nIndex = -1;
    }
    if (nIndex < 0) {
        delete pEntry;
        AfxMessageBox("Failed to add a new pane to the stack.\n\nOut of memory.", MB_OK);
        return -1;
    }

    // Only now that the new pane is recorded do the others close, so a failure above leaves
    // the open pane open.
    for (INT_PTR i = 0; i < nIndex; i++) m_arrPanes[i]->bExpanded = FALSE;
    ArrangePanes();
    return static_cast<int>(nIndex);
}

void CPaneStack::ArrangePanes() {
    const int nPanes = static_cast<int>(m_arrPanes.GetSize());
    if (nPanes == 0) return;

    CRect rcClient;
    GetClientRect(&rcClient);
    const int cx = rcClient.Width();
    int y = rcClient.top;
    for (int i = 0; i < nPanes; i++) {
        PANE_ENTRY* pEntry = m_arrPanes[i];
        pEntry->pCaption->SetWindowPos(nullptr, 0, y, cx, m_nCaptionHeight, kPlaceFlags);
        if (pEntry->bExpanded) {
            // The captions after the open pane sit at the bottom; its page takes the room
            // between, whatever is left (nothing is clamped).
            const int nBlockTop = rcClient.bottom - (nPanes - i) * m_nCaptionHeight;
            pEntry->pPage->SetWindowPos(nullptr, 0, y + m_nCaptionHeight, cx, nBlockTop - y, kPlaceFlags);
            y = nBlockTop;
        } else {
            pEntry->pPage->ShowWindow(SW_HIDE);
        }
        y += m_nCaptionHeight;
    }
}

void CPaneStack::PreSubclassWindow() {
    ModifyStyle(kStaticKindBits, WS_CLIPCHILDREN, 0);
    CStatic::PreSubclassWindow();
}

void CPaneStack::OnSize(UINT, int, int) {
    Default();
    ArrangePanes();
}

LRESULT CPaneStack::OnCaptionClicked(WPARAM wParam, LPARAM) {
    // A handle that is none of the captions changes nothing: exactly one pane stays open.
    const INT_PTR nClicked = FindCaption(reinterpret_cast<HWND>(wParam));
    if (nClicked < 0 || m_arrPanes[nClicked]->bExpanded) return 0;
    for (INT_PTR i = 0; i < m_arrPanes.GetSize(); i++) m_arrPanes[i]->bExpanded = (i == nClicked);
    ArrangePanes();
    return 1;
}
