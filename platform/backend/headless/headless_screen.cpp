/*
 * Keeps a desktop in memory: window calls update a map of windows and a stacking order, and
 * compose() repaints the affected part of the screen surface from the stored pixels. A window
 * shows up there only once it is both visible and presented, in whichever order that happens.
 * Windows, stacking and the surface are guarded by the drawing lock, while sounds, links,
 * clipboard and cursor are guarded by records_mutex_; no method here takes both. The readers
 * return copies, so their results stay valid after the lock is released.
 */
#include "backend/headless/headless_screen.h"

#include <platform/win32/gdi.h>

#include "backend/link_opener.h"
#include "backend/rect_math.h"
#include "backend/wave.h"
#include "gdi/icon/png_writer.h"
#include "gdi/lock.h"
#include "gdi/screen.h"
#include "kernel/layer_scope.h"

namespace platform::backend {

namespace {

MutablePixelView writable(gdi::Surface& surface) {
    return MutablePixelView{surface.row(0), surface.width(), surface.height(), surface.stride()};
}

// The view borrows the image's pixels, packed at four bytes each, so the image must outlive it.
gdi::PixelView png_view(const Image& image) {
    return gdi::PixelView{reinterpret_cast<const std::uint8_t*>(image.pixels.data()), image.width,
                          image.height, static_cast<std::size_t>(image.width) * 4};
}

std::uint32_t desktop_colour() { return gdi::rgb_of(GetSysColor(COLOR_BACKGROUND)); }

// An inverted frame gives side 0 rather than a negative size, and a side of 20000 is kept as
// 16384, which bounds the memory a window can take.
int clamp_side(LONG side) { return std::clamp<LONG>(side, 0, 16384); }

Image blank_for(const RECT& frame) {
    return Image(clamp_side(width_of(frame)), clamp_side(height_of(frame)));
}

} // namespace

// Where the window's pixels are on the screen: its frame, unless that is beyond what is kept.
RECT HeadlessScreen::extent_of(const Window& window) {
    const RECT& frame = window.description.frame;
    return RECT{frame.left, frame.top, frame.left + window.pixels.width,
                frame.top + window.pixels.height};
}

HeadlessScreen::HeadlessScreen(SIZE size)
    : size_(size), screen_(gdi::Surface::screen_format(size.cx, size.cy)) {
    // There are no windows yet, so this fills the whole surface with the desktop colour.
    auto lock = gdi::lock_drawing();
    compose(bounds_of(size_.cx, size_.cy));
}

// Hands over the very surface compose() paints into, so later repaints show through GetDC(NULL)
// with no further call.
void HeadlessScreen::install_as_screen() {
    kernel::LayerScope scope;
    auto lock = gdi::lock_drawing();
    gdi::set_screen_surface(screen_);
}

// The pointer leads into the map: use it under the drawing lock and not after the window is
// erased.
HeadlessScreen::Window* HeadlessScreen::find(WindowId id) {
    const auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second;
}

const HeadlessScreen::Window* HeadlessScreen::find(WindowId id) const {
    const auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second;
}

// Paints `area` of the screen again: the desktop, then each shown window that has presented a
// frame, from the bottom up. What lies below a window covering the whole area cannot show, so
// a window presenting on top costs one copy.
void HeadlessScreen::compose(RECT area) {
    if (!screen_) return;
    area = intersect(area, bounds_of(size_.cx, size_.cy));
    if (empty(area)) return;
    std::vector<const Window*> drawn;  // top first
    bool covered = false;
    // Walks down from the top and stops at the first window that alone covers the area. Two
    // windows covering half each do not count, so the desktop is filled beneath them as well.
    for (WindowId id : order_.top_to_bottom()) {
        const Window* window = find(id);
        if (!window || !window->visible || !window->presented) continue;
        const RECT part = intersect(area, extent_of(*window));
        if (empty(part)) continue;
        drawn.push_back(window);
        if ((covered = same(part, area))) break;
    }
    const MutablePixelView target = writable(*screen_);
    if (!covered) fill_area(target, area, desktop_colour());
    // Goes from the bottom up, so that higher windows overwrite lower ones.
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        const RECT& frame = (*it)->description.frame;
        // The area is turned into window coordinates for reading, and the frame's corner is added
        // back for writing: with the frame at 100, screen column 120 reads window column 20.
        copy_area((*it)->pixels.view(), moved_by(area, -frame.left, -frame.top), target,
                  frame.left, frame.top);
    }
}

void HeadlessScreen::create_window(const WindowDescription& description) {
    kernel::LayerScope scope;
    auto lock = gdi::lock_drawing();
    // A null or already known id is ignored, and the first window with that id keeps its state.
    if (!description.id || find(description.id)) return;
    // Starts hidden and unpresented, so there is nothing to compose yet.
    Window window{description, false, false, blank_for(description.frame)};
    windows_.emplace(description.id, std::move(window));
    order_.insert(description.id, description.owner, description.topmost);
}

void HeadlessScreen::destroy_window(WindowId id) {
    kernel::LayerScope scope;
    auto lock = gdi::lock_drawing();
    Window* window = find(id);
    if (!window) return;
    // Frame and visibility are copied out first, because erasing the entry leaves `window`
    // dangling. The repaint follows the removal so that it shows what lay beneath.
    const RECT frame = window->description.frame;
    const bool was_seen = window->visible && window->presented;
    windows_.erase(id);
    order_.remove(id);
    if (was_seen) compose(frame);
}

void HeadlessScreen::set_frame(WindowId id, const RECT& frame) {
    kernel::LayerScope scope;
    auto lock = gdi::lock_drawing();
    Window* window = find(id);
    if (!window) return;
    const RECT old = window->description.frame;
    window->description.frame = frame;
    // Made only for its clamped size. A plain move keeps the pixels as they are.
    const Image blank = blank_for(frame);
    if (blank.width != window->pixels.width || blank.height != window->pixels.height)
        window->pixels = resized(window->pixels, blank.width, blank.height);
    // Covers the place left as well as the new one: moving from columns 0-100 to 50-150 repaints
    // 0-150.
    if (window->visible && window->presented) compose(unite(old, frame));
}

void HeadlessScreen::set_title(WindowId id, const std::string& title) {
    kernel::LayerScope scope;
    auto lock = gdi::lock_drawing();
    if (Window* window = find(id)) window->description.title = title;
}

void HeadlessScreen::show_window(WindowId id, bool visible, bool) {
    kernel::LayerScope scope;
    auto lock = gdi::lock_drawing();
    Window* window = find(id);
    if (!window) return;
    // Showing raises the window even if it is already visible, so only hiding a hidden window may
    // return early below.
    if (visible) order_.raise(id);
    if (window->visible == visible && !visible) return;
    window->visible = visible;
    // Raising may bring windows it owns up with it, so the whole area is composed again.
    compose(bounds_of(size_.cx, size_.cy));
}

void HeadlessScreen::raise_window(WindowId id) {
    kernel::LayerScope scope;
    auto lock = gdi::lock_drawing();
    if (!find(id)) return;
    order_.raise(id);
    compose(bounds_of(size_.cx, size_.cy));
}

void HeadlessScreen::present(WindowId id, const PixelView& pixels, const RECT& changed) {
    kernel::LayerScope scope;
    auto lock = gdi::lock_drawing();
    Window* window = find(id);
    if (!window || !pixels.pixels) return;
    // The first frame is copied whole whatever `changed` says, since the stored pixels are still
    // blank outside it.
    const bool first = !window->presented;
    copy_area(pixels, first ? bounds_of(pixels.width, pixels.height) : changed,
              writable(window->pixels));
    window->presented = true;
    // A hidden window still keeps its new pixels, ready for show_window() to compose.
    if (!window->visible) return;
    const RECT& frame = window->description.frame;
    // `changed` is in window coordinates: column 5 of a window at 100 is screen column 105.
    compose(first ? frame : moved_by(changed, frame.left, frame.top));
}

void HeadlessScreen::set_cursor(const CursorImage& cursor) {
    kernel::LayerScope scope;
    std::lock_guard lock(records_mutex_);
    // An image cursor is recorded as 0, whatever its system_id.
    cursor_ = cursor.pixels.pixels ? 0 : cursor.system_id;
}

bool HeadlessScreen::set_clipboard_text(const std::string& text) {
    kernel::LayerScope scope;
    std::lock_guard lock(records_mutex_);
    clipboard_ = text;
    return true;
}

bool HeadlessScreen::play_sound(std::span<const std::uint8_t> wave, bool async) {
    kernel::LayerScope scope;
    std::lock_guard lock(records_mutex_);
    // A refused sound leaves no record. An accepted one is copied and the call returns at once,
    // even when async is false, as nothing is played.
    if (!sound_device_ || !parse_wave(wave)) return false;
    sounds_.push_back(PlayedSound{std::vector<std::uint8_t>(wave.begin(), wave.end()), async});
    return true;
}

void HeadlessScreen::stop_sound() {
    kernel::LayerScope scope;
    std::lock_guard lock(records_mutex_);
    ++sounds_stopped_;
}

bool HeadlessScreen::open_link(const std::string& target) {
    if (!acceptable_link_target(target)) return false;
    kernel::LayerScope scope;
    std::lock_guard lock(records_mutex_);
    links_.push_back(target);
    return true;
}

WindowState HeadlessScreen::state_of(const Window& window) const {
    const WindowDescription& d = window.description;
    return WindowState{d.id,   d.owner,   d.frame,        d.title,
                       d.kind, d.topmost, window.visible, window.presented};
}

std::vector<WindowState> HeadlessScreen::windows() const {
    kernel::LayerScope scope;
    auto lock = gdi::lock_drawing();
    std::vector<WindowState> states;
    // Follows the stacking order, so the result lists the top window first.
    for (WindowId id : order_.top_to_bottom())
        if (const Window* window = find(id)) states.push_back(state_of(*window));
    return states;
}

std::optional<WindowState> HeadlessScreen::window(WindowId id) const {
    kernel::LayerScope scope;
    auto lock = gdi::lock_drawing();
    const Window* window = find(id);
    if (!window) return std::nullopt;
    return state_of(*window);
}

Image HeadlessScreen::screen() const {
    kernel::LayerScope scope;
    auto lock = gdi::lock_drawing();
    // The copy has the screen's size even if there is no surface to copy from.
    Image image(size_.cx, size_.cy);
    if (screen_) {
        const PixelView view{screen_->row(0), screen_->width(), screen_->height(),
                             screen_->stride()};
        copy_area(view, bounds_of(size_.cx, size_.cy), writable(image));
    }
    return image;
}

Image HeadlessScreen::window_pixels(WindowId id) const {
    kernel::LayerScope scope;
    auto lock = gdi::lock_drawing();
    const Window* window = find(id);
    return window ? window->pixels : Image{};
}

std::optional<std::vector<std::uint8_t>> HeadlessScreen::screen_png() const {
    // The temporary image lives until the end of the full expression, so the view stays valid
    // while it is encoded.
    return gdi::encode_png(png_view(screen()));
}

bool HeadlessScreen::write_screen_png(const std::string& path) const {
    return gdi::write_png(path, png_view(screen()));
}

std::vector<PlayedSound> HeadlessScreen::sounds() const {
    std::lock_guard lock(records_mutex_);
    return sounds_;
}

int HeadlessScreen::sounds_stopped() const {
    std::lock_guard lock(records_mutex_);
    return sounds_stopped_;
}

std::vector<std::string> HeadlessScreen::links() const {
    std::lock_guard lock(records_mutex_);
    return links_;
}

std::string HeadlessScreen::clipboard_text() const {
    std::lock_guard lock(records_mutex_);
    return clipboard_;
}

UINT HeadlessScreen::cursor() const {
    std::lock_guard lock(records_mutex_);
    return cursor_;
}

void HeadlessScreen::set_sound_device(bool present) {
    kernel::LayerScope scope;
    std::lock_guard lock(records_mutex_);
    sound_device_ = present;
}

// Resets what was recorded, but neither the sound device setting nor the windows.
void HeadlessScreen::clear_records() {
    kernel::LayerScope scope;
    std::lock_guard lock(records_mutex_);
    sounds_.clear();
    sounds_stopped_ = 0;
    links_.clear();
    clipboard_.clear();
    cursor_ = 0;
}

} // namespace platform::backend
