// A window class whose procedure writes down every message it gets (window, message, wParam,
// and the thread it ran on) and then behaves as DefWindowProc does, unless a test has set an
// answer for that message.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include <platform/win32.h>
#include <platform/win32/window.h>

struct LoggedMessage {
    HWND window;
    UINT message;
    WPARAM wparam;
    DWORD thread;
};

class MessageLog {
public:
    using Answer = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

    // The class names; registered on first use. The painted class erases with white.
    static const char* window_class();
    static const char* painted_class();
    static MessageLog& instance();

    void clear();
    std::vector<LoggedMessage> all() const;
    // The messages one window got, in order, keeping only those in `interesting` if given.
    std::vector<UINT> of(HWND window, const std::vector<UINT>& interesting = {}) const;
    // The (window, message) pairs of the given messages, across windows, in order.
    std::vector<std::pair<HWND, UINT>> sequence(const std::vector<UINT>& interesting) const;

    // A procedure's answer to a message, instead of DefWindowProc (nullopt: default).
    void set_answer(Answer answer);

    LRESULT handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

private:
    mutable std::mutex mutex_;
    std::vector<LoggedMessage> log_;
    Answer answer_;
};

// A window of the logging class (or the painted one).
HWND create_logged(DWORD style, HWND parent = nullptr, RECT rect = {10, 20, 110, 70},
                   DWORD ex_style = 0, int id = 0, const char* cls = MessageLog::window_class());
