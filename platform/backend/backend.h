// The one interface between the layer and a screen. The window layer tells the backend about
// its top-level windows and hands it their pixels after painting; the backend reports raw input
// back in screen coordinates through the input sink. Two backends implement it: an in-memory
// headless screen (tests, CI) and the desktop through SDL2.
//
// Threads: every Backend call may come from any thread (each top-level window is painted by its
// own thread) and must not call back into the window layer while holding a lock of its own.
// Input is delivered on a thread of the backend's (SDL's event thread), or on the caller's
// thread for synthesized input (SendInput): the sink must accept both. The backend's threads
// are invisible to the program: the sink and the hit test should not give them a message
// queue or a thread object of the layer.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include <platform/win32/types.h>

namespace platform::backend {

// A top-level window of the layer, named by its HWND.
using WindowId = HWND;

enum class WindowKind { normal, tooltip, popup_menu };

struct WindowDescription {
    WindowId id = nullptr;
    WindowId owner = nullptr;      // kept above its owner
    RECT frame{};                  // screen coordinates, non-client area included
    std::string title;
    WindowKind kind = WindowKind::normal;
    bool topmost = false;
};

// A top-level window's pixels, 0x00RRGGBB, `stride` bytes from row to row, the top row first.
struct PixelView {
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
};

// Whether a point of a window drags it (the caption) or resizes it, as the window's
// WM_NCHITTEST answers; the desktop backend lets the window manager move the window. Called
// on the backend's event thread when a button goes down, with no backend lock held.
using HitTest = LRESULT (*)(WindowId window, POINT screen);

enum class InputKind {
    mouse_move,
    button_down,  // button: 0 left, 1 right, 2 middle
    button_up,
    wheel,        // wheel_delta in WHEEL_DELTA units (120 a notch), positive away from the user
    key_down,     // virtual key and scan code
    key_up,
    text,         // UTF-8 text typed (already laid out by the keyboard map)
    mouse_left,   // the pointer left every window of the layer
    activated,    // the window system activated / deactivated one of our windows
    deactivated,
    // The window system's close of `window`; with window == nullptr, SIGINT / SIGTERM (or the
    // session ending) asks to close the program's main window: the layer posts WM_CLOSE to it
    // on its own thread, so the program ends as when the user closes it.
    close_requested,
    moved,        // the window manager moved or resized the window; frame holds the new rectangle
    exposed,      // the window system lost the window's pixels: present everything again
};

// scan_code is the key's set-1 scan code with 0x100 added for the extended keys (arrows,
// Insert, Home, right Ctrl and Alt, keypad Enter and /, ...), so that scan_code << 16 is
// bits 16-24 of a key message's lParam.

struct InputEvent {
    InputKind kind = InputKind::mouse_move;
    WindowId window = nullptr;  // the backend window the event came from, if any
    POINT screen{};             // pointer position in screen coordinates
    int button = 0;
    int wheel_delta = 0;
    UINT virtual_key = 0;
    UINT scan_code = 0;
    std::string text;
    RECT frame{};
};

class InputSink {
public:
    virtual void deliver(const InputEvent& event) = 0;

protected:
    ~InputSink() = default;
};

// The cursor shapes the backend can show: the system cursors by their IDC_* number, or an
// image (with its hot spot) for cursors loaded from resources.
struct CursorImage {
    UINT system_id = 0;  // IDC_ARROW etc.; 0 when `pixels` is set
    PixelView pixels;    // 0x00RRGGBB
    std::span<const std::uint8_t> alpha;  // one byte a pixel, 255 opaque; width*height bytes
    POINT hot_spot{};
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual const char* name() const = 0;
    virtual SIZE screen_size() const = 0;

    virtual void create_window(const WindowDescription& window) = 0;
    virtual void destroy_window(WindowId window) = 0;
    virtual void set_frame(WindowId window, const RECT& frame) = 0;
    virtual void set_title(WindowId window, const std::string& title) = 0;
    // A window is first shown with its first frame already presented.
    virtual void show_window(WindowId window, bool visible, bool activate) = 0;
    virtual void raise_window(WindowId window) = 0;

    // The pixels of `changed` (window coordinates) are new; the backend copies what it needs
    // before returning.
    virtual void present(WindowId window, const PixelView& pixels, const RECT& changed) = 0;

    virtual void set_cursor(const CursorImage& cursor) = 0;
    virtual bool set_clipboard_text(const std::string& text) = 0;
    // A RIFF WAVE image; async returns at once, otherwise when the sound has played.
    // False when there is no sound device or the data is not a sound.
    virtual bool play_sound(std::span<const std::uint8_t> wave, bool async) = 0;
    virtual void stop_sound() = 0;
    // Opens a file or link with the user's handler; false when it cannot be started.
    virtual bool open_link(const std::string& target) = 0;

    // Set once by the window layer before the first window is created.
    virtual void set_input_sink(InputSink* sink) = 0;
    virtual void set_hit_test(HitTest hit_test) = 0;
};

// The backend of this process, chosen at first use by TANDRO_BACKEND (sdl or headless; by
// default sdl when SDL can open a display, else headless with a one-line notice on stderr).
// Lives until the process ends.
Backend& backend();

} // namespace platform::backend
