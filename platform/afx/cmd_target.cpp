/*
 * Looks up a command in the object's message map and either runs the handler found or only reports
 * that there is one. FALSE means no entry matched, so a caller can offer the command elsewhere.
 */
#include <platform/afx/CCmdTarget.h>

#include "afx/message_dispatch.h"

namespace {
constexpr UINT command_message = 0x0111;  // WM_COMMAND
}

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    // The root of the map chain: a null base and a single empty entry.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0], {}};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void*, AFX_CMDHANDLERINFO* pHandlerInfo) {
    const UINT code = LOWORD(nCode);
    // The high word of nCode can name another message; with 0 there it is WM_COMMAND, so nCode
    // 0x0300 looks up WM_COMMAND with code 0x0300.
    const UINT message = HIWORD(nCode) ? HIWORD(nCode) : command_message;
    const AFX_MSGMAP_ENTRY* entry = platform::afx::find_entry(GetMessageMap(), message, code, nID);
    if (!entry) return FALSE;
    // A caller passing pHandlerInfo only asks who would handle the command, so the handler must
    // not run here.
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    return entry->pfn(*this, command_message, MAKEWPARAM(nID, code), 0, nullptr);
}
