// The caption texture evaluated literally, pixel by pixel, straight from its definition: plain
// int arithmetic, one rand() per sample, the pixels stored as their low eight bits. Slow on
// purpose, and independent of the generator's running sums, tables and blocks of samples.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <platform/win32.h>

namespace texture_reference {

// Rows in storage order (r = 0 is the bottom row on screen), width bytes each, no padding.
struct Pixels {
    // A default Pixels is 0 by 0 with no bytes; bytes must hold width * height entries before at()
    // is used, since at() checks no range.
    int width = 0;
    int height = 0;
    std::vector<BYTE> bytes;
    BYTE& at(int x, int r) { return bytes[static_cast<std::size_t>(r) * width + x]; }
};

inline int cube(int v) { return v * v * v; }

// The result depends on the state of rand() at entry and on the order in which the samples are
// drawn, so a comparison needs the same seed and the same traversal. n is the noise amplitude.
inline Pixels generate(int W, int H, UINT kind, int n) {
    Pixels p{W, H, std::vector<BYTE>(static_cast<std::size_t>(W) * H)};
    // With n = 0 the divisor would be zero, hence the 1. For a sample of 0..32767, n = 10 gives w
    // = 20 and A = 1638, so N() runs from 0 - 10 to 20 - 10.
    const int w = n == 0 ? 1 : 2 * n;
    const int A = 32767 / w;
    const auto N = [&] { return rand() / A - n; };
    // The sum keeps its low eight bits instead of saturating: 250 + 10 is stored as 4.
    const auto add = [&](int x, int r, int v) { p.at(x, r) = static_cast<BYTE>(p.at(x, r) + v); };
    // Both curves are centred near zero: F climbs from -127 at r = 0, while J falls from 128 at x
    // = 0.
    const auto F = [&](int r) { return (255 * r) / H - 127; };
    const auto J = [&](int x) { return (255 * (W - x)) / W - 127; };
    const auto row_major = [&](auto value) {
        for (int r = 0; r < H; ++r)
            for (int x = 0; x < W; ++x) {
                p.at(x, r) = static_cast<BYTE>(value(x, r));
                add(x, r, N());
            }
    };
    // Same arithmetic as row_major, but samples go down each column first, so swapping the two
    // pairs other noise with each pixel.
    const auto column_major = [&](auto value) {
        for (int x = 0; x < W; ++x)
            for (int r = 0; r < H; ++r) {
                p.at(x, r) = static_cast<BYTE>(value(x, r));
                add(x, r, N());
            }
    };
    switch (kind) {
    case 1: {
        // Two ramps share the range, so each gets half: n = 10 gives D = 117, and n is left free
        // at both ends for the noise.
        const int D = (255 - 2 * n) / 2;
        row_major([&](int x, int r) { return (r * D) / H + (D * (W - x)) / W + n; });
        break;
    }
    case 2: {
        const int D = 255 - 2 * n;
        row_major([&](int, int r) { return (r * D) / H + n; });
        break;
    }
    case 3: {
        const int D = 255 - 2 * n;
        column_major([&](int x, int) { return (D * (W - x)) / W + n; });
        break;
    }
    case 4:
        // The cube flattens the middle tones. For n = 10, F = 127 gives 125 after the first
        // division, then 115, then 243; the truncations make the order of operations matter.
        row_major([&](int, int r) { return ((cube(F(r)) / 16384) * (128 - n)) / 128 + 128; });
        break;
    case 5:
        column_major([&](int x, int) { return ((cube(J(x)) / 16384) * (128 - n)) / 128 + 128; });
        break;
    case 6:
        row_major([&](int x, int r) {
            // Two cubes together can leave the byte range: 125 + 128 with n = 10 gives 361, which
            // the clamp brings to 245.
            int K = ((cube(F(r)) / 16384 + cube(J(x)) / 16384) * (128 - n)) / 128 + 128;
            if (K < n) K = n;
            if (K > 255 - n) K = 255 - n;
            return K;
        });
        break;
    case 7: {
        if (H == 0) break;
        row_major([&](int, int r) { return ((cube(F(r)) / 16384) * (64 - n) * 2) / 128 + 128; });
        const int E = std::min(W / 6, 16), Q = (H * H) / 4, Hh = H / 2, Wh = W / 2;
        // A height of 1 also makes Q zero, so such an image keeps just the first noise pass.
        if (Q == 0) break;
        for (int r = 0; r < H; ++r) {
            const int I = ((E * r - E * Hh) * (r - Hh)) / Q - E + Wh;
            for (int x = 0; x < W; ++x) {
                const int d = x - Wh;
                if (d > I) p.at(x, r) = static_cast<BYTE>(((W - x) * 128) / E + n);
                if (d + I < 0) p.at(x, r) = static_cast<BYTE>((255 - n) - (x * 128) / E);
                // This is a second sample for every pixel; within the bands the first was
                // overwritten, elsewhere both add up.
                add(x, r, N());
            }
        }
        break;
    }
    case 8: {
        if (W >= 1 && H >= 1) {
            for (int i = 0; i < 200; ++i) {
                const int x0 = rand() / (32767 / W);
                const int y0 = rand() / (32767 / H);
                const int L = rand() / (32767 / std::min(W, H));
                // For samples up to 32767 this is 0..40, the 40 that D sets aside below.
                const int v = rand() / 819;
                // y counts from the top row.
                const auto set = [&](int x, int y) {
                    if (x >= 0 && x < W && y >= 0 && y < H) p.at(x, H - 1 - y) = static_cast<BYTE>(v);
                };
                // Each streak runs from its start point down-left and up-right at once, and later
                // streaks overwrite earlier ones.
                for (int j = 0; j < L / 2; ++j) {
                    if (x0 - j > 0 && y0 + j < H) set(x0 - j, y0 + j);
                    if (x0 + j < W && y0 - j > 0) set(x0 + j, y0 - j);
                }
            }
        }
        const int D = (255 - 2 * n - 40) / 2;
        for (int r = 0; r < H; ++r)
            for (int x = 0; x < W; ++x) {
                add(x, r, (r * D) / H + (D * (W - x)) / W);
                // The noise is not shifted by -n here, so it adds 0..2n on top of streak and
                // ramps; D already allows for that.
                add(x, r, rand() / A);
            }
        break;
    }
    default:
        row_major([&](int, int) { return 128; });
    }
    return p;
}

} // namespace texture_reference
