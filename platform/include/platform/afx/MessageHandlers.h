// The adapters between a message and a handler: one unpacker per handler signature (what the
// handler's arguments are made of) and one outcome per way of answering. A map entry holds
// `call<&Class::Handler, Unpacker, Outcome>`, so the table is plain data and dispatching is
// one indirect call.
#pragma once

#include <tuple>
#include <type_traits>

#include <platform/win32/types.h>

class CCmdTarget;
class CWnd;
class CDC;

namespace platform::afx {

// One message as a handler adapter sees it.
struct MessageCall {
    UINT message;  // as the window procedure received it
    WPARAM wParam;
    LPARAM lParam;
};

// Unpacks the message, runs the member function and says whether it handled the message,
// storing the window procedure's answer through `result` (when not null) if it did. The
// message comes in registers, so dispatching ends in a tail call of the handler.
using MessageHandler = BOOL (*)(CCmdTarget& target, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

// The wrapper objects that handlers receive in place of handles (temporary when the handle
// has no permanent object).
CWnd* window_object(HWND window);
CDC* dc_object(HDC dc);

namespace msg {

template <class F> struct member;
template <class C, class R, class... A> struct member<R (C::*)(A...)> {
    using object = C;
    using result = R;
};
template <class C, class R, class... A> struct member<R (C::*)(A...) const> {
    using object = const C;
    using result = R;
};

// lParam handed on as whatever pointer type the handler takes (MINMAXINFO*, DRAWITEMSTRUCT*...).
struct PointerArg {
    LPARAM value;
    template <class T> operator T*() const { return reinterpret_cast<T*>(value); }
};

inline POINT point_of(LPARAM l) {
    return POINT{static_cast<SHORT>(LOWORD(l)), static_cast<SHORT>(HIWORD(l))};
}
inline HWND hwnd_of(UINT_PTR v) { return reinterpret_cast<HWND>(v); }

// A 32-bit result keeps its sign, as it did in the 32-bit LRESULT (HTTRANSPARENT is -1).
template <class R> LRESULT to_lresult(R r) {
    if constexpr (std::is_pointer_v<R>) {
        return reinterpret_cast<LRESULT>(r);
    } else if constexpr (std::is_integral_v<R> && sizeof(R) == 4) {
        return static_cast<LRESULT>(static_cast<LONG>(r));
    } else {
        return static_cast<LRESULT>(r);
    }
}

// Unpackers, named after the handler signature they serve.
struct none {                 // ()
    static auto args(const MessageCall&) { return std::tuple<>(); }
};
struct wparam {               // (UINT) as WM_ENABLE, WM_TIMER, WM_NCACTIVATE
    static auto args(const MessageCall& m) { return std::tuple(m.wParam); }
};
struct wparam_lparam {        // (WPARAM, LPARAM) as ON_MESSAGE, WM_SYSCOMMAND, WM_SHOWWINDOW
    static auto args(const MessageCall& m) { return std::tuple(m.wParam, m.lParam); }
};
struct pointer {              // (T*) from lParam
    static auto args(const MessageCall& m) { return std::tuple(PointerArg{m.lParam}); }
};
struct wparam_pointer {       // (int or BOOL, T*) as WM_DRAWITEM, WM_NCCALCSIZE
    static auto args(const MessageCall& m) {
        return std::tuple(static_cast<int>(m.wParam), PointerArg{m.lParam});
    }
};
struct size {                 // (UINT nType, int cx, int cy)
    static auto args(const MessageCall& m) {
        return std::tuple(static_cast<UINT>(m.wParam), int{LOWORD(m.lParam)}, int{HIWORD(m.lParam)});
    }
};
struct position {             // (int x, int y), signed
    static auto args(const MessageCall& m) {
        const POINT p = point_of(m.lParam);
        return std::tuple(int{p.x}, int{p.y});
    }
};
struct mouse {                // (UINT nFlags, CPoint point)
    static auto args(const MessageCall& m) {
        return std::tuple(static_cast<UINT>(m.wParam), point_of(m.lParam));
    }
};
struct screen_point {         // (CPoint point) as WM_NCHITTEST
    static auto args(const MessageCall& m) { return std::tuple(point_of(m.lParam)); }
};
struct key {                  // (UINT nChar, UINT nRepCnt, UINT nFlags)
    static auto args(const MessageCall& m) {
        return std::tuple(static_cast<UINT>(m.wParam), UINT{LOWORD(m.lParam)}, UINT{HIWORD(m.lParam)});
    }
};
struct wparam_window {        // (CWnd*) as WM_SETFOCUS, WM_KILLFOCUS
    static auto args(const MessageCall& m) { return std::tuple(window_object(hwnd_of(m.wParam))); }
};
struct lparam_window {        // (CWnd*) as WM_CAPTURECHANGED
    static auto args(const MessageCall& m) {
        return std::tuple(window_object(hwnd_of(static_cast<UINT_PTR>(m.lParam))));
    }
};
struct window_point {         // (CWnd*, CPoint) as WM_CONTEXTMENU
    static auto args(const MessageCall& m) {
        return std::tuple(window_object(hwnd_of(m.wParam)), point_of(m.lParam));
    }
};
struct window_hit_message {   // (CWnd*, UINT nHitTest, UINT message) as WM_SETCURSOR
    static auto args(const MessageCall& m) {
        return std::tuple(window_object(hwnd_of(m.wParam)),
                          static_cast<UINT>(static_cast<SHORT>(LOWORD(m.lParam))), UINT{HIWORD(m.lParam)});
    }
};
struct activate {             // (UINT nState, CWnd* pWndOther, BOOL bMinimized)
    static auto args(const MessageCall& m) {
        return std::tuple(UINT{LOWORD(m.wParam)}, window_object(hwnd_of(static_cast<UINT_PTR>(m.lParam))),
                          BOOL{HIWORD(m.wParam)});
    }
};
struct dc {                   // (CDC*) as WM_ERASEBKGND
    static auto args(const MessageCall& m) { return std::tuple(dc_object(reinterpret_cast<HDC>(m.wParam))); }
};
struct ctl_color {            // (CDC*, CWnd*, UINT nCtlColor) from WM_CTLCOLORMSGBOX..STATIC
    static auto args(const MessageCall& m) {
        return std::tuple(dc_object(reinterpret_cast<HDC>(m.wParam)),
                          window_object(hwnd_of(static_cast<UINT_PTR>(m.lParam))), m.message - 0x0132u);
    }
};
struct ctl_color_reflect {    // (CDC*, UINT nCtlColor), the control's side
    static auto args(const MessageCall& m) {
        return std::tuple(dc_object(reinterpret_cast<HDC>(m.wParam)), m.message - 0x0132u);
    }
};
struct command_id {           // (UINT nID) as ON_COMMAND_EX and ON_COMMAND_RANGE
    static auto args(const MessageCall& m) { return std::tuple(UINT{LOWORD(m.wParam)}); }
};

// Outcomes.
inline BOOL answer(LRESULT* result, LRESULT value) {
    if (result) *result = value;
    return TRUE;
}
struct returned {             // handled; the handler's result (0 for void) is the answer
    static BOOL done(LRESULT* result) { return answer(result, 0); }
    template <class R> static BOOL done(LRESULT* result, R r) { return answer(result, to_lresult(r)); }
};
template <LRESULT Answer>
struct answered {             // a void handler of a message with a fixed answer
    static BOOL done(LRESULT* result) { return answer(result, Answer); }
};
struct when_true {            // the _EX forms: FALSE lets the message go on
    template <class R> static BOOL done(LRESULT* result, R r) { return r ? answer(result, to_lresult(r)) : FALSE; }
};
struct when_set {             // reflected colours: a null brush lets the parent answer
    template <class R> static BOOL done(LRESULT* result, R r) { return r ? answer(result, to_lresult(r)) : FALSE; }
};

template <auto Fn, class Unpack, class Outcome = returned>
BOOL call(CCmdTarget& target, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    using Traits = member<decltype(Fn)>;
    auto& object = static_cast<typename Traits::object&>(target);
    const MessageCall m{message, wParam, lParam};
    const auto invoke = [&](auto&&... a) { return (object.*Fn)(a...); };
    if constexpr (std::is_void_v<typename Traits::result>) {
        std::apply(invoke, Unpack::args(m));
        return Outcome::done(result);
    } else {
        return Outcome::done(result, std::apply(invoke, Unpack::args(m)));
    }
}

} // namespace msg
} // namespace platform::afx
