/*
 * Records the messages that reach windows of two test classes and lets a test replace their
 * default handling. The window procedure passes each message to the single MessageLog, which
 * stores it, asks the test's answer and otherwise falls back to DefWindowProcA. Windows may live
 * on different threads, so a mutex guards both the list and the answer, and readers get copies.
 */
#include "message_log.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// A test's answer may capture its locals and may never validate a paint: it must not outlive
// the test, whatever the next test's fixture does (a shuffled or repeated run reorders them).
class ClearAfterEachTest final : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { MessageLog::instance().clear(); }
};

LRESULT CALLBACK logging_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return MessageLog::instance().handle(window, message, wparam, lparam);
}

} // namespace

const char* MessageLog::window_class() {
    // A static local is initialized once even with several threads, so the class is registered a
    // single time for all the fresh threads.
    static const char* name = [] {
        WNDCLASSA cls{};
        cls.lpfnWndProc = &logging_procedure;
        cls.lpszClassName = "TestLogged";
        cls.cbWndExtra = 16;
        RegisterClassA(&cls);
        return "TestLogged";
    }();
    return name;
}

const char* MessageLog::painted_class() {
    static const char* name = [] {
        WNDCLASSA cls{};
        cls.lpfnWndProc = &logging_procedure;
        cls.lpszClassName = "TestPainted";
        // The system colour index plus one is the Win32 form for a class brush; the addition keeps
        // index 0 distinct from no brush.
        cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        RegisterClassA(&cls);
        return "TestPainted";
    }();
    return name;
}

MessageLog& MessageLog::instance() {
    // The listener is added together with the log, and GoogleTest takes ownership of it.
    static auto* log = [] {
        ::testing::UnitTest::GetInstance()->listeners().Append(new ClearAfterEachTest);
        return new MessageLog;
    }();
    return *log;
}

void MessageLog::clear() {
    std::lock_guard lock(mutex_);
    log_.clear();
    answer_ = nullptr;
}

std::vector<LoggedMessage> MessageLog::all() const {
    std::lock_guard lock(mutex_);
    return log_;
}

std::vector<UINT> MessageLog::of(HWND window, const std::vector<UINT>& interesting) const {
    std::vector<UINT> out;
    // Works on a copy, so the lock is not held while filtering.
    for (const LoggedMessage& m : all()) {
        if (m.window != window) continue;
        if (!interesting.empty() &&
            std::find(interesting.begin(), interesting.end(), m.message) == interesting.end())
            continue;
        out.push_back(m.message);
    }
    return out;
}

// An empty list gives an empty result here, whereas `of` treats it as no filter.
std::vector<std::pair<HWND, UINT>> MessageLog::sequence(const std::vector<UINT>& interesting) const {
    std::vector<std::pair<HWND, UINT>> out;
    for (const LoggedMessage& m : all())
        if (std::find(interesting.begin(), interesting.end(), m.message) != interesting.end())
            out.emplace_back(m.window, m.message);
    return out;
}

void MessageLog::set_answer(Answer answer) {
    std::lock_guard lock(mutex_);
    answer_ = std::move(answer);
}

LRESULT MessageLog::handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    Answer answer;
    {
        std::lock_guard lock(mutex_);
        log_.push_back({window, message, wparam, GetCurrentThreadId()});
        // Copied so that it can run without the lock: an answer may call BeginPaint, which sends
        // further messages back into this function, and the mutex is not recursive.
        answer = answer_;
    }
    // An empty optional falls through to the default, while a result of 0 counts as an answer.
    if (answer)
        if (const auto result = answer(window, message, wparam, lparam)) return *result;
    return DefWindowProcA(window, message, wparam, lparam);
}

HWND create_logged(DWORD style, HWND parent, RECT rect, DWORD ex_style, int id, const char* cls) {
    // The rectangle's edges become a size: {10, 20, 110, 70} gives 100 by 50.
    return CreateWindowExA(ex_style, cls, "logged", style, rect.left,
                           rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}
