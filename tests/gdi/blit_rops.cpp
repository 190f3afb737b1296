// BitBlt with every ROP3 code, across destination, source and brush kinds, against a model of
// the platform's rules written pixel by pixel (so the blitter's fast paths and conversions are
// checked against an independent definition).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"

namespace {

using gdi_test::Canvas;

// Runs BitBlt with codes 0 to 255 for each listed combination of surface kinds and brush. For
// every code it builds two canvases with make, fills them with the same seeded pixels, and
// predicts each result with truth_table from the pixels read before the blit. The prediction first
// applies the monochrome and colour conversions to source and brush, then the code, and the canvas
// must match it exactly.
enum class Kind { colour32, colour24, mono, indexed8 };

const char* name(Kind k) {
    switch (k) {
    case Kind::colour32: return "colour32";
    case Kind::colour24: return "colour24";
    case Kind::mono: return "mono";
    default: return "indexed8";
    }
}

const std::vector<COLORREF> colours = {RGB(255, 0, 255),   RGB(12, 200, 99), RGB(0, 0, 0),
                                       RGB(255, 255, 255), RGB(128, 64, 32), RGB(7, 130, 250)};

std::vector<RGBQUAD> table_of(const std::vector<COLORREF>& cs) {
    std::vector<RGBQUAD> t;
    for (COLORREF c : cs) t.push_back(RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0});
    return t;
}

Canvas make(Kind kind, int w, int h) {
    switch (kind) {
    case Kind::colour32: return Canvas(w, h);
    case Kind::colour24: return Canvas::dib(w, h, 24);
    case Kind::mono: return Canvas::mono(w, h);
    // The table holds the very colours that scatter draws with, so filling the canvas involves no
    // rounding to a nearest entry.
    default: return Canvas::dib(w, h, 8, table_of(colours));
    }
}

// Applies a code to each of the 24 colour bits on its own. The pattern, source and destination
// bits form a row number from 0 to 7, and that bit of index is the result. With pattern 1, source
// 0 and destination 1 the row is 5; code 0xCC has bits 2, 3, 6 and 7 set, exactly the rows where
// the source is 1, so it copies the source.
std::uint32_t truth_table(std::uint8_t index, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
    std::uint32_t out = 0;
    for (int b = 0; b < 24; ++b) {
        const unsigned row = (((p >> b) & 1) << 2) | (((s >> b) & 1) << 1) | ((d >> b) & 1);
        out |= ((index >> row) & 1u) << b;
    }
    return out;
}

struct BlitCase {
    Kind dst;
    Kind src;
    bool pattern_brush;
};

std::string case_name(const ::testing::TestParamInfo<BlitCase>& info) {
    return std::string(name(info.param.dst)) + "_from_" + name(info.param.src) +
           (info.param.pattern_brush ? "_pattern" : "_solid");
}

class BlitRops : public ::testing::TestWithParam<BlitCase> {};

TEST_P(BlitRops, EveryCodeFollowsTheTruthTableAndConversions) {
    const BlitCase c = GetParam();
    // The area starts at a different column in source and destination and is not a multiple of 8
    // wide, so monochrome rows need shifting and have partial bytes at both ends.
    constexpr int w = 21, h = 5, sx = 3, sy = 1, dx = 2, dy = 1;
    const COLORREF text = RGB(10, 20, 30), bk = RGB(200, 100, 50), src_bk = colours[0];
    const bool dst_mono = c.dst == Kind::mono;

    // An 8x8 monochrome pattern: diagonal stripes.
    // Rows of a monochrome bitmap are word-aligned: one byte of pixels, one of padding.
    std::vector<std::uint8_t> pattern_rows(16);
    // Each row is the one above turned right by one bit: 0x0F, 0x87, 0xC3, 0xE1, then again from
    // 0x0F.
    for (int y = 0; y < 8; ++y) pattern_rows[2 * y] = static_cast<std::uint8_t>(0x0F0F >> (y % 4));
    HBITMAP pattern_bits = CreateBitmap(8, 8, 1, 1, pattern_rows.data());
    // A monochrome surface holds only black and white, so the solid brush is white there.
    const COLORREF solid = dst_mono ? RGB(255, 255, 255) : RGB(90, 180, 45);
    HBRUSH brush = c.pattern_brush ? CreatePatternBrush(pattern_bits) : CreateSolidBrush(solid);

    for (int code = 0; code < 256; ++code) {
        // The blit changes dst, so each code gets new canvases; the fixed seeds give them the same
        // pixels every time.
        Canvas dst = make(c.dst, w + 4, h + 3);
        Canvas src = make(c.src, w + 6, h + 4);
        dst.scatter(1, colours, w + 4, h + 3);
        src.scatter(2, colours, w + 6, h + 4);
        SetTextColor(dst.dc(), text);
        SetBkColor(dst.dc(), bk);
        SetBkColor(src.dc(), src_bk);
        HGDIOBJ old_brush = SelectObject(dst.dc(), brush);

        // What the model expects, from the pixels as they are before the blit.
        std::vector<COLORREF> expected;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const COLORREF d = dst.at(dx + x, dy + y);
                COLORREF s = src.at(sx + x, sy + y);
                // Only a change between monochrome and colour converts the source; between two
                // monochrome surfaces the bits pass through.
                if (c.src == Kind::mono && !dst_mono) s = s ? bk : text;
                if (c.src != Kind::mono && dst_mono) s = s == src_bk ? 0xFFFFFF : 0;
                COLORREF p = solid;
                if (c.pattern_brush) {
                    // The pattern is anchored to the destination surface, not to the corner of the
                    // blit, so x = 0 uses column 2. The leftmost pixel is the highest bit.
                    const bool bit = (pattern_rows[2 * ((dy + y) % 8)] >> (7 - (dx + x) % 8)) & 1;
                    p = dst_mono ? (bit ? 0xFFFFFF : 0) : (bit ? bk : text);
                }
                COLORREF r = truth_table(static_cast<std::uint8_t>(code), p, s, d);
                // Monochrome operands are all ones or all zeros, so every bit of the result agrees
                // and the lowest one is enough.
                if (dst_mono) r = (r & 1) ? 0xFFFFFF : 0;
                expected.push_back(r);
            }

        ASSERT_TRUE(
            BitBlt(dst.dc(), dx, dy, w, h, src.dc(), sx, sy, static_cast<DWORD>(code) << 16));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(dst.at(dx + x, dy + y), expected[static_cast<std::size_t>(y * w + x)])
                    << "code 0x" << std::hex << code << std::dec << " at " << x << "," << y;
        // The brush is shared by all codes, so it is taken out of the DC before the canvas goes
        // away and can be deleted after the loop.
        SelectObject(dst.dc(), old_brush);
    }
    DeleteObject(brush);
    DeleteObject(pattern_bits);
}

// Indexed8 appears only as a source: the model has no rule for fitting a result into a colour
// table.
INSTANTIATE_TEST_SUITE_P(Kinds, BlitRops,
                         ::testing::Values(BlitCase{Kind::colour32, Kind::colour32, false},
                                           BlitCase{Kind::colour32, Kind::colour32, true},
                                           BlitCase{Kind::colour32, Kind::mono, false},
                                           BlitCase{Kind::colour32, Kind::mono, true},
                                           BlitCase{Kind::colour32, Kind::indexed8, false},
                                           BlitCase{Kind::colour24, Kind::colour32, true},
                                           BlitCase{Kind::colour24, Kind::mono, false},
                                           BlitCase{Kind::mono, Kind::colour32, false},
                                           BlitCase{Kind::mono, Kind::mono, true},
                                           BlitCase{Kind::mono, Kind::indexed8, false}),
                         case_name);

} // namespace
