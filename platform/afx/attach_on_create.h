// Attaches a CWnd to the next window the calling thread creates, before that window's first
// message, so WM_NCCREATE, WM_CREATE (and a dialog's WM_SETFONT) reach its message map. The
// hook is armed while the object lives.
#pragma once

#include <platform/afx/CWnd.h>

#include "user/window/creation_hook.h"

namespace platform::afx {

class AttachOnCreate {
public:
    explicit AttachOnCreate(CWnd& wnd) : wnd_(wnd) {
        platform::user::set_creation_hook(
            [](HWND window, void* context) {
                auto* self = static_cast<AttachOnCreate*>(context);
                self->attached_ = self->wnd_.SubclassWindow(window) != FALSE;
            },
            this);
    }
    ~AttachOnCreate() { platform::user::set_creation_hook(nullptr, nullptr); }
    AttachOnCreate(const AttachOnCreate&) = delete;
    AttachOnCreate& operator=(const AttachOnCreate&) = delete;

    bool attached() const { return attached_; }

private:
    CWnd& wnd_;
    bool attached_ = false;
};

} // namespace platform::afx
