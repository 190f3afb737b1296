/*
 * Ties a window's device context to the lifetime of a C++ object, obtaining it in the constructor
 * and giving it back in the destructor.
 */
#include <platform/afx/CClientDC.h>
#include <platform/afx/CPaintDC.h>
#include <platform/afx/CWindowDC.h>
#include <platform/afx/CWnd.h>

// A null pWnd gives the DC of the whole screen.
CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }

CClientDC::~CClientDC() {
    if (m_hDC) ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) { Attach(::GetWindowDC(m_hWnd)); }

CWindowDC::~CWindowDC() {
    if (m_hDC) ::ReleaseDC(m_hWnd, Detach());
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) { Attach(::BeginPaint(m_hWnd, &m_ps)); }

CPaintDC::~CPaintDC() {
    ::EndPaint(m_hWnd, &m_ps);
    // EndPaint has already released the DC, so the handle is only dropped.
    Detach();
}
