// The base of every class that has a message map: windows and the application object.
#pragma once

#include <platform/afx/CObject.h>
#include <platform/afx/MessageMap.h>

// Non-null in OnCmdMsg asks only whether a handler exists, without running it.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
};

#define CN_COMMAND 0

class CCmdTarget : public CObject {
public:
    // Runs the first entry of the map chain for a command: nCode's low word is the
    // notification code, its high word the message (0 for WM_COMMAND). TRUE when handled.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    virtual const AFX_MSGMAP* GetMessageMap() const;

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
};
