// Pixels grabbed from the screen: a copy, so it stays as it was while the windows go on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <platform/win32/types.h>

#include <platform/testing/geometry.h>

namespace platform::testing {

class Picture {
public:
    Picture() = default;
    // 0x00RRGGBB words, the top row first; a size that does not match the pixels makes an
    // empty picture.
    Picture(int width, int height, std::vector<std::uint32_t> pixels);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }

    // The colour at a point, CLR_INVALID outside the picture.
    COLORREF at(int x, int y) const;
    COLORREF at(POINT p) const { return at(p.x, p.y); }
    // How many pixels of the area (all of it by default) have the colour.
    std::size_t count(COLORREF colour) const;
    std::size_t count(COLORREF colour, const Rect& area) const;
    // The part inside `area`, clipped to the picture.
    Picture crop(const Rect& area) const;

    // An RGB PNG; false for an empty picture or a failed write (then no file is left).
    bool save_png(const std::string& path) const;

    friend bool operator==(const Picture&, const Picture&) = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

} // namespace platform::testing
