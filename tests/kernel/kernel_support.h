// Helpers for the kernel tests: owned handles and threads running a lambda.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include <gtest/gtest.h>
#include <platform/win32/kernel.h>

namespace kernel_test {

// Closes the handle at the end of the scope.
class Handle {
public:
    Handle() = default;
    explicit Handle(HANDLE h) : h_(h) {}
    Handle(Handle&& other) noexcept : h_(std::exchange(other.h_, nullptr)) {}
    Handle& operator=(Handle&& other) noexcept {
        std::swap(h_, other.h_);
        return *this;
    }
    ~Handle() {
        if (h_) ::CloseHandle(h_);
    }
    HANDLE get() const { return h_; }
    HANDLE release() { return std::exchange(h_, nullptr); }
    explicit operator bool() const { return h_ != nullptr; }

private:
    HANDLE h_ = nullptr;
};

inline Handle event(bool manual, bool set = false) {
    return Handle(::CreateEventA(nullptr, manual, set, nullptr));
}

inline Handle mutex(bool owned = false) { return Handle(::CreateMutexA(nullptr, owned, nullptr)); }

// A thread made by CreateThread that runs `body` and returns its result as the exit code.
inline Handle thread(std::function<DWORD()> body, DWORD flags = 0, DWORD* id = nullptr) {
    auto* owned = new std::function<DWORD()>(std::move(body));
    HANDLE h = ::CreateThread(
        nullptr, 0,
        [](LPVOID p) -> DWORD {
            std::unique_ptr<std::function<DWORD()>> f(static_cast<std::function<DWORD()>*>(p));
            return (*f)();
        },
        owned, flags, id);
    if (!h) delete owned;
    return Handle(h);
}

// Generous: only bounds waits that must end.
inline constexpr DWORD long_wait_ms = 10000;

inline DWORD exit_code_of(HANDLE thread) {
    DWORD code = 0;
    EXPECT_TRUE(::GetExitCodeThread(thread, &code));
    return code;
}

} // namespace kernel_test
