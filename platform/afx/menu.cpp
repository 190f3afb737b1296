// CMenu: thin wrappers of the menu calls, and the ownership of the handle.
#include <platform/afx/CMenu.h>
#include <platform/afx/CWinApp.h>
#include <platform/afx/CWnd.h>
#include <platform/win32/resource.h>

#include "afx/menu_handle_map.h"
#include "kernel/fail.h"

namespace afx = platform::afx;

// Destroys the menu still held; temporaries have their handle cleared first and so leave theirs
// alone.
CMenu::~CMenu() { DestroyMenu(); }

// Checking the handle first means that null or an already destroyed menu gives null, not a fresh
// wrapper.
CMenu* PASCAL CMenu::FromHandle(HMENU hMenu) { return IsMenu(hMenu) ? afx::menu_object(hMenu) : nullptr; }

void PASCAL CMenu::DeleteTempMap() { afx::free_temporary_menus(); }

// Takes ownership of the menu. An object that already holds one refuses a second and keeps the
// first, unlike CDC, which deletes the old handle. Null from a failed creation call fails the
// IsMenu test.
BOOL CMenu::Attach(HMENU hMenu) {
    if (m_hMenu || !::IsMenu(hMenu)) return platform::fail(ERROR_INVALID_MENU_HANDLE);
    m_hMenu = hMenu;
    afx::add_permanent(hMenu, this);
    return TRUE;
}

// The caller becomes responsible for destroying the returned menu.
HMENU CMenu::Detach() {
    const HMENU handle = m_hMenu;
    if (handle) afx::remove_permanent(handle, this);
    m_hMenu = nullptr;
    return handle;
}

// The test comes before the creation: Attach would refuse the new menu, and nothing would be left
// to destroy it. The loading methods below test first for the same reason.
BOOL CMenu::CreateMenu() { return m_hMenu ? FALSE : Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return m_hMenu ? FALSE : Attach(::CreatePopupMenu()); }

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName) {
    if (m_hMenu) return FALSE;
    // The module that holds the resource is looked up by name and type, then the menu is loaded
    // from it.
    return Attach(::LoadMenuA(AfxFindResourceHandle(lpszResourceName, RT_MENU), lpszResourceName));
}

BOOL CMenu::LoadMenu(UINT nIDResource) { return LoadMenu(MAKEINTRESOURCEA(nIDResource)); }

BOOL CMenu::LoadMenuIndirect(const void* lpMenuTemplate) {
    return m_hMenu ? FALSE : Attach(::LoadMenuIndirectA(lpMenuTemplate));
}

BOOL CMenu::DestroyMenu() {
    // Detaching first clears both the map entry and the member, so a second call finds nothing and
    // returns FALSE.
    const HMENU handle = Detach();
    return handle ? ::DestroyMenu(handle) : FALSE;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    return ::AppendMenuA(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    return ::InsertMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    return ::ModifyMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

// Also destroys a submenu the item opens, whereas RemoveMenu only unhooks it and leaves its handle
// usable.
BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
    return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck);
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
    // The system's -1 for a missing item arrives here as 0xFFFFFFFF.
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
}

// A failure, -1, turns into the largest UINT, so check for it before using the count as a loop
// bound.
UINT CMenu::GetMenuItemCount() const { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }
UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }

int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const {
    return ::GetMenuStringA(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
    // With no buffer the call only reports the length. For "Open" that is 4, so 5 characters are
    // reserved to fit the terminator.
    const int length = ::GetMenuStringA(m_hMenu, nIDItem, nullptr, 0, nFlags);
    const int copied = ::GetMenuStringA(m_hMenu, nIDItem, rString.GetBuffer(length + 1), length + 1, nFlags);
    // Sets the string's length to what was really copied.
    rString.ReleaseBuffer(copied);
    return copied;
}

// An item without a submenu yields a null handle and so a null result. The object is usually a
// temporary, not to be kept past DeleteTempMap.
CMenu* CMenu::GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT) {
    // With TPM_RETURNCMD in the flags the result is the chosen command's id, not a success flag.
    return ::TrackPopupMenuEx(m_hMenu, nFlags, x, y, pWnd ? pWnd->GetSafeHwnd() : nullptr, nullptr);
}
