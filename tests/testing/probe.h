// A top-level window of a test class that writes down the messages it gets and paints its
// client area in one colour.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include <platform/testing.h>
#include <platform/win32.h>
#include <platform/win32/window.h>

struct Received {
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
};

// A child window of the probe class (no Probe object: it writes nothing down).
HWND create_probe_child(HWND parent, int id, const char* text, RECT rect,
                        DWORD style = WS_CHILD | WS_VISIBLE);

class Probe {
public:
    static constexpr DWORD framed = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;

    // Registered on first use; CS_DBLCLKS.
    static const char* class_name();

    explicit Probe(RECT rect, DWORD style = framed, COLORREF fill = RGB(0x20, 0x80, 0xC0),
                   const char* title = "probe", HWND parent = nullptr);
    ~Probe();
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    HWND handle() const { return handle_; }
    platform::testing::Window window() const { return platform::testing::Window(handle_); }
    COLORREF fill() const { return fill_; }

    // What the probe does with a message, after writing it down; nullopt: the default.
    using Handler = std::function<std::optional<LRESULT>(UINT, WPARAM, LPARAM)>;
    void on_message(Handler handler) { handler_ = std::move(handler); }

    // The messages of these kinds, in order of arrival.
    std::vector<Received> received(const std::vector<UINT>& kinds) const;
    void forget();

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    const COLORREF fill_;
    mutable std::mutex mutex_;
    std::vector<Received> received_;
    Handler handler_;
    HWND handle_ = nullptr;
};
