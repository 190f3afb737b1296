/*
 * Changes window style bits by reading the old value, computing the new one and writing it only if
 * it differs; both the static and the member forms end in one helper.
 */
#include <platform/afx/CWnd.h>

namespace {

BOOL modify(HWND hWnd, int index, DWORD remove, DWORD add, UINT flags) {
    const auto old = static_cast<DWORD>(::GetWindowLongA(hWnd, index));
    // Removal comes first, so a bit in both masks ends up set: old 6, remove 2, add 3 gives 7.
    const DWORD changed = (old & ~remove) | add;
    if (changed == old) return FALSE;
    ::SetWindowLongA(hWnd, index, static_cast<LONG>(changed));
    if (flags)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

} // namespace

BOOL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return modify(hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return modify(hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) { return ModifyStyle(m_hWnd, dwRemove, dwAdd, nFlags); }

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return ModifyStyleEx(m_hWnd, dwRemove, dwAdd, nFlags);
}
