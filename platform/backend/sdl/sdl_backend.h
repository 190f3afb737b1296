// The desktop through SDL2 (X11 or Wayland): one borderless SDL window per top-level window
// of the layer, magnified by a whole scale factor, input translated into the layer's raw
// events, SDL cursors, SDL audio, the desktop clipboard, xdg-open for links. Callers on any
// thread leave their work in the shared state and never wait for the event thread, which
// does every SDL video call. One at a time per process.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "backend/backend.h"
#include "backend/image.h"

namespace platform::backend {

class EventThread;
class SdlSound;
struct SharedState;

class SdlBackend final : public Backend {
public:
    // Null, with the reason in `why`, when SDL cannot open a display; unless `any_driver`, SDL's
    // offscreen and dummy drivers count as no display. `scale` nullopt: from the display.
    static std::unique_ptr<SdlBackend> start(bool any_driver, std::optional<int> scale,
                                             std::string& why);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    const char* name() const override { return "sdl"; }
    SIZE screen_size() const override;
    void create_window(const WindowDescription& window) override;
    void destroy_window(WindowId window) override;
    void set_frame(WindowId window, const RECT& frame) override;
    void set_title(WindowId window, const std::string& title) override;
    void show_window(WindowId window, bool visible, bool activate) override;
    void raise_window(WindowId window) override;
    void present(WindowId window, const PixelView& pixels, const RECT& changed) override;
    void set_cursor(const CursorImage& cursor) override;
    // Handed to the event thread, so always true: callers never wait for the desktop.
    bool set_clipboard_text(const std::string& text) override;
    bool play_sound(std::span<const std::uint8_t> wave, bool async) override;
    void stop_sound() override;
    bool open_link(const std::string& target) override;
    void set_input_sink(InputSink* sink) override;
    void set_hit_test(HitTest hit_test) override;

    // What SIGINT and SIGTERM do: the layer is asked to close the program's main window.
    void request_program_close();
    // At the very end of the process: the event thread stops calling SDL for good, and later
    // calls are dropped. Final: the backend is never destroyed afterwards.
    void park_for_exit();

    int scale() const;
    // Tests and benchmarks: uploads to the window system so far, waiting for more, and what a
    // shown window's SDL surface holds (desktop pixels).
    std::uint64_t frames_presented() const;
    bool wait_for_frames(std::uint64_t count, std::chrono::milliseconds timeout) const;
    Image shown_pixels(WindowId id);

private:
    SdlBackend();

    std::unique_ptr<SdlSound> sound_;
    std::unique_ptr<SharedState> shared_;
    std::unique_ptr<EventThread> thread_;
};

} // namespace platform::backend
