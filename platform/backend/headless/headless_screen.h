// The headless screen: an in-memory desktop for tests and machines without a display. It keeps
// each top-level window's frame, visibility, stacking and last presented pixels, and composes
// them into the screen surface that GetDC(NULL) draws on, so a screenshot of the screen shows
// the windows. Sounds, links and the clipboard are recorded for tests to read. Input comes
// only from SendInput.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend/backend.h"
#include "backend/headless/z_order.h"
#include "backend/image.h"
#include "gdi/surface.h"

namespace platform::backend {

struct WindowState {
    WindowId id = nullptr;
    WindowId owner = nullptr;
    RECT frame{};
    std::string title;
    WindowKind kind = WindowKind::normal;
    bool topmost = false;
    bool visible = false;
    bool presented = false;  // a frame has been presented since it was created
};

struct PlayedSound {
    std::vector<std::uint8_t> wave;
    bool async = false;
};

class HeadlessScreen final : public Backend {
public:
    explicit HeadlessScreen(SIZE size);

    const char* name() const override { return "headless"; }
    SIZE screen_size() const override { return size_; }
    void create_window(const WindowDescription& window) override;
    void destroy_window(WindowId window) override;
    void set_frame(WindowId window, const RECT& frame) override;
    void set_title(WindowId window, const std::string& title) override;
    void show_window(WindowId window, bool visible, bool activate) override;
    void raise_window(WindowId window) override;
    void present(WindowId window, const PixelView& pixels, const RECT& changed) override;
    void set_cursor(const CursorImage& cursor) override;
    bool set_clipboard_text(const std::string& text) override;
    bool play_sound(std::span<const std::uint8_t> wave, bool async) override;
    void stop_sound() override;
    bool open_link(const std::string& target) override;
    void set_input_sink(InputSink* sink) override { sink_.store(sink); }
    void set_hit_test(HitTest hit_test) override { hit_test_.store(hit_test); }

    // Makes the composed screen the surface GetDC(NULL) draws on.
    void install_as_screen();

    // What tests look at. Windows come top first; pixels are copies.
    std::vector<WindowState> windows() const;
    std::optional<WindowState> window(WindowId id) const;
    Image screen() const;
    // The window's last presented frame; empty for an unknown window.
    Image window_pixels(WindowId id) const;
    std::optional<std::vector<std::uint8_t>> screen_png() const;
    bool write_screen_png(const std::string& path) const;

    std::vector<PlayedSound> sounds() const;
    int sounds_stopped() const;
    std::vector<std::string> links() const;
    std::string clipboard_text() const;
    // The system cursor last set (IDC_*), 0 for an image cursor or none yet.
    UINT cursor() const;
    // Without a sound device every sound fails, as on a machine without one.
    void set_sound_device(bool present);
    void clear_records();

    InputSink* input_sink() const { return sink_.load(); }
    HitTest hit_test() const { return hit_test_.load(); }

private:
    struct Window {
        WindowDescription description;
        bool visible = false;
        bool presented = false;
        Image pixels;
    };

    // Under the drawing lock, which guards the windows and the screen surface.
    Window* find(WindowId id);
    const Window* find(WindowId id) const;
    void compose(RECT area);
    static RECT extent_of(const Window& window);
    WindowState state_of(const Window& window) const;

    const SIZE size_;
    std::shared_ptr<gdi::Surface> screen_;
    std::unordered_map<WindowId, Window> windows_;
    ZOrder order_;

    mutable std::mutex records_mutex_;
    std::vector<PlayedSound> sounds_;
    int sounds_stopped_ = 0;
    std::vector<std::string> links_;
    std::string clipboard_;
    UINT cursor_ = 0;
    bool sound_device_ = true;

    std::atomic<InputSink*> sink_{nullptr};
    std::atomic<HitTest> hit_test_{nullptr};
};

// The process's backend when it is the headless screen, else null.
HeadlessScreen* headless_screen();

} // namespace platform::backend
