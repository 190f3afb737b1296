// Message maps: static tables that bind messages, commands and notifications to member
// functions. A class's table is searched in declaration order and the first match wins; with
// no match the search goes on in the base class's table.
//
//     class CMyDlg : public CDialog { ... DECLARE_MESSAGE_MAP() };
//     BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//         ON_WM_PAINT()
//         ON_BN_CLICKED(IDC_GO, OnGo)
//     END_MESSAGE_MAP()
#pragma once

#include <atomic>

#include <platform/afx/MessageHandlers.h>

namespace platform::afx {
struct MessageIndex;
}

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // window message, WM_COMMAND, or a reflected message number
    UINT nCode;     // notification code of WM_COMMAND entries, else 0
    UINT nID;       // first and last control or command id of WM_COMMAND entries, else 0
    UINT nLastID;
    platform::afx::MessageHandler pfn;  // null ends the table
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();  // null for the root
    const AFX_MSGMAP_ENTRY* lpEntries;
    // The window-message entries of the whole chain, indexed on first use.
    mutable std::atomic<const platform::afx::MessageIndex*> index;
};

struct AFX_CMDHANDLERINFO;

// Messages reflected from a parent back to the control that sent them use this private range.
#define WM_REFLECT_BASE 0xBC00
// The 16-bit colour message under which the WM_CTLCOLORxxx family is mapped.
#define WM_CTLCOLOR 0x0019

#define afx_msg

#define DECLARE_MESSAGE_MAP()                                   \
protected:                                                      \
    static const AFX_MSGMAP* GetThisMessageMap();               \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                          \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                   \
        using ThisClass [[maybe_unused]] = theClass;                    \
        using TheBaseClass = baseClass;                                 \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                         \
            {0, 0, 0, 0, nullptr}                                                 \
        };                                                                        \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap,  \
                                              &_messageEntries[0], {}};           \
        return &messageMap;                                                       \
    }

#include <platform/afx/MessageMacros.h>
