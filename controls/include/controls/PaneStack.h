// CPaneStack: a frame static turned into a vertical stack of panes, one of them open. Each
// pane is a caption above a page; all captions stay visible and the open page fills the room
// they leave. The stack owns the windows handed to AddPane and deletes them when it goes.
#pragma once

#include <platform/afx.h>

#include <controls/CaptionMessage.h>

struct PANE_ENTRY {
    CWnd* pCaption;
    CWnd* pPage;
    BOOL bExpanded;
};

class CPaneStack : public CStatic {
public:
    CPaneStack();
    // Destroys and deletes every caption and page, also when their windows are already gone.
    ~CPaneStack() override;

    // Appends a pane and opens it; the index of the new pane, or -1. Both windows must be
    // children of the stack and heap objects with a virtual destructor. A null or already
    // added window is refused (-1, nothing taken); running out of memory says so in a box and
    // leaves the open pane open. Only on success does the stack take the two windows.
    int AddPane(CWnd* pCaption, CWnd* pPage);
    void ArrangePanes();

protected:
    int m_nCaptionHeight;
    CArray<PANE_ENTRY*, PANE_ENTRY*> m_arrPanes;

    void PreSubclassWindow() override;
    // A new zeroed record, or NULL (or std::bad_alloc) when memory runs out.
    virtual PANE_ENTRY* NewPaneEntry();
    // The index of the pane with this caption window, or -1.
    INT_PTR FindCaption(HWND hCaption) const;
    BOOL IsPaneWindow(const CWnd* pWnd) const;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnCaptionClicked(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
