#include "TexturePixels.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// The shadings are defined in 32-bit signed arithmetic whose products wrap, as the platform's
// compiler makes them; spelled through unsigned values so that they wrap here too instead of
// being undefined. Only divisors of -1 need care: the quotient wraps as well.
int Add(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b)); }
int Sub(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b)); }
int Mul(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) * static_cast<unsigned>(b)); }
int Div(int a, int b) { return b == -1 ? Sub(0, a) : a / b; }
int Cube(int v) { return Mul(Mul(v, v), v); }

// The grain: one rand() per pixel, in visiting order, as the samples rand() / A with
// A = 32767 / w, from 64 to 32767. The values come in blocks (rand_fill runs the generator in
// lanes) and the division is a 16-bit high multiply: with 2^(l-1) < A <= 2^l and
// m = ceil(2^(15+l) / A), which is below 2^16 for l >= 6, ((r * m) >> 16) >> (l - 1) is r / A
// for every r below 2^15, because r * (m * A - 2^(15+l)) stays below 2^(15+l).
class CGrain {
public:
    explicit CGrain(BYTE nNoise) : m_nNoise(nNoise) {
        const unsigned A = 32767u / (nNoise ? 2u * nNoise : 1u);
        const unsigned l = static_cast<unsigned>(std::bit_width(A - 1));
        m_nMagic = static_cast<std::uint16_t>(((1u << (15 + l)) + A - 1) / A);
        m_nShift = l - 1;
    }

    BYTE Noise() const { return m_nNoise; }

    // Row-major runs: row[x] = base + ramp[x] + rand() / A (+ the old row[x] when bAdd), in
    // bytes, that is modulo 256. The signed sample N is the unsigned one minus the noise,
    // which the callers fold into base.
    template <bool bAdd>
    void AddRun(BYTE* row, const BYTE* ramp, BYTE base, std::size_t count) {
        const std::uint16_t* raw = Draw(count);
        if (ramp)
            Combine<bAdd, true>(row, ramp, raw, base, count, m_nMagic, m_nShift);
        else
            Combine<bAdd, false>(row, ramp, raw, base, count, m_nMagic, m_nShift);
    }

    // The next count values of rand(), for the column-major kinds.
    const std::uint16_t* Draw(std::size_t count) {
        m_raw.resize(count);
        platform::crt::rand_fill(m_raw.data(), count);
        return m_raw.data();
    }
    BYTE Sample(std::uint16_t raw) const { return static_cast<BYTE>(Quotient(raw, m_nMagic, m_nShift)); }

private:
    static std::uint16_t Quotient(std::uint16_t raw, std::uint16_t magic, unsigned shift) {
        const auto high = static_cast<std::uint16_t>((static_cast<unsigned>(raw) * magic) >> 16);
        return static_cast<std::uint16_t>(high >> shift);
    }

    // Blocks of a fixed length, with pointers that do not overlap, become vector code.
    template <bool bAdd, bool bRamp>
    static void Combine(BYTE* __restrict__ row, const BYTE* __restrict__ ramp,
                        const std::uint16_t* __restrict__ raw, BYTE base, std::size_t count, std::uint16_t magic,
                        unsigned shift) {
        constexpr std::size_t kBlock = 16;
        std::size_t x = 0;
        for (; x + kBlock <= count; x += kBlock)
            for (std::size_t k = x; k < x + kBlock; ++k)
                row[k] = Pixel<bAdd, bRamp>(row, ramp, raw, k, base, magic, shift);
        for (; x < count; ++x) row[x] = Pixel<bAdd, bRamp>(row, ramp, raw, x, base, magic, shift);
    }

    template <bool bAdd, bool bRamp>
    static BYTE Pixel(const BYTE* row, const BYTE* ramp, const std::uint16_t* raw, std::size_t x, BYTE base,
                      std::uint16_t magic, unsigned shift) {
        unsigned v = base + Quotient(raw[x], magic, shift);
        if constexpr (bRamp) v += ramp[x];
        if constexpr (bAdd) v += row[x];
        return static_cast<BYTE>(v);
    }

    const BYTE m_nNoise;
    std::uint16_t m_nMagic;
    unsigned m_nShift;
    std::vector<std::uint16_t> m_raw;
};

struct TEXTURE {
    BYTE* pBits;
    std::size_t nStride;
    int nWidth;
    int nHeight;
    BYTE* Row(int r) const { return pBits + static_cast<std::size_t>(r) * nStride; }
};

// Running sums of r * D (or D * (W - x)) kept as 32-bit values, divided by the extent: one
// quotient per row or column instead of a product per pixel.
std::vector<int> LinearRamp(int nSteps, int nStart, int nStep, int nExtent) {
    std::vector<int> ramp(static_cast<std::size_t>(nSteps));
    unsigned sum = static_cast<unsigned>(nStart);
    for (auto& v : ramp) {
        v = static_cast<int>(sum) / nExtent;
        sum += static_cast<unsigned>(nStep);
    }
    return ramp;
}

// (D * (W - x)) / W for every column: light at the left.
std::vector<int> ColumnRamp(int D, int W) { return LinearRamp(W, Mul(D, W), -D, W); }
// (r * D) / H for every row.
std::vector<int> RowRamp(int D, int H) { return LinearRamp(H, 0, D, H); }

// F = (255 * r) / H - 127 for rows, J = (255 * (W - x)) / W - 127 for columns, each as
// (cube / 16384), the one truncated quotient the cubic shadings use.
std::vector<int> CubeRamp(std::vector<int> linear) {
    for (auto& v : linear) v = Cube(Sub(v, 127)) / 16384;
    return linear;
}

// ((c / 16384) * (128 - n)) / 128 + 128 for one cubic term.
int CubicValue(int nCubeQuotient, int n) { return Add(Mul(nCubeQuotient, 128 - n) / 128, 128); }

// Row-major shadings whose base value depends on the row only, then + N.
void FillRows(const TEXTURE& t, CGrain& grain, const std::vector<int>& rowValues) {
    const BYTE n = grain.Noise();
    for (int r = 0; r < t.nHeight; ++r)
        grain.AddRun<false>(t.Row(r), nullptr, static_cast<BYTE>(rowValues[static_cast<std::size_t>(r)] - n),
                            static_cast<std::size_t>(t.nWidth));
}

// Column-major shadings whose base value depends on the column only, then + N.
void FillColumns(const TEXTURE& t, CGrain& grain, const std::vector<int>& columnValues) {
    const BYTE n = grain.Noise();
    for (int x = 0; x < t.nWidth; ++x) {
        const auto base = static_cast<BYTE>(columnValues[static_cast<std::size_t>(x)] - n);
        const std::uint16_t* raw = grain.Draw(static_cast<std::size_t>(t.nHeight));
        for (int r = 0; r < t.nHeight; ++r) t.Row(r)[x] = static_cast<BYTE>(base + grain.Sample(raw[r]));
    }
}

// Adds (r * D) / H + (D * (W - x)) / W and one unsigned sample to every pixel; bAdd keeps the
// pixel's value, else it starts from 0.
template <bool bAdd>
void AddDiagonal(const TEXTURE& t, CGrain& grain, int D) {
    const std::vector<int> rows = RowRamp(D, t.nHeight);
    std::vector<BYTE> columns(static_cast<std::size_t>(t.nWidth));
    std::ranges::transform(ColumnRamp(D, t.nWidth), columns.begin(),
                           [](int v) { return static_cast<BYTE>(v); });
    for (int r = 0; r < t.nHeight; ++r)
        grain.AddRun<bAdd>(t.Row(r), columns.data(), static_cast<BYTE>(rows[static_cast<std::size_t>(r)]),
                           columns.size());
}

// 1: the diagonal, base + n then + (sample - n): the noise cancels.
void FillDiagonal(const TEXTURE& t, CGrain& grain) {
    AddDiagonal<false>(t, grain, (255 - 2 * grain.Noise()) / 2);
}

void FillVertical(const TEXTURE& t, CGrain& grain) {
    const int n = grain.Noise();
    std::vector<int> rows = RowRamp(255 - 2 * n, t.nHeight);
    for (auto& v : rows) v += n;
    FillRows(t, grain, rows);
}

void FillHorizontal(const TEXTURE& t, CGrain& grain) {
    const int n = grain.Noise();
    std::vector<int> columns = ColumnRamp(255 - 2 * n, t.nWidth);
    for (auto& v : columns) v += n;
    FillColumns(t, grain, columns);
}

std::vector<int> RowCubes(int H) { return CubeRamp(LinearRamp(H, 0, 255, H)); }
std::vector<int> ColumnCubes(int W) { return CubeRamp(LinearRamp(W, Mul(255, W), -255, W)); }

void FillVerticalCubic(const TEXTURE& t, CGrain& grain) {
    std::vector<int> rows = RowCubes(t.nHeight);
    for (auto& v : rows) v = CubicValue(v, grain.Noise());
    FillRows(t, grain, rows);
}

// The leftmost column's base value is 256 - n, stored as its low eight bits.
void FillHorizontalCubic(const TEXTURE& t, CGrain& grain) {
    std::vector<int> columns = ColumnCubes(t.nWidth);
    for (auto& v : columns) v = CubicValue(v, grain.Noise());
    FillColumns(t, grain, columns);
}

// K raised to n, then lowered to 255 - n (for a noise above 127 that is 255 - n everywhere).
// The quotients are at most 2^31 / 16384 in size, so these sums and products cannot wrap.
void FillCornerCubic(const TEXTURE& t, CGrain& grain) {
    const int n = grain.Noise();
    const std::vector<int> rows = RowCubes(t.nHeight);
    const std::vector<int> columns = ColumnCubes(t.nWidth);
    std::vector<BYTE> values(columns.size());
    for (int r = 0; r < t.nHeight; ++r) {
        const int f = rows[static_cast<std::size_t>(r)];
        for (std::size_t x = 0; x < values.size(); ++x) {
            const int k = ((f + columns[x]) * (128 - n)) / 128 + 128;
            values[x] = static_cast<BYTE>(std::min(std::max(k, n), 255 - n));
        }
        grain.AddRun<false>(t.Row(r), values.data(), static_cast<BYTE>(-n), values.size());
    }
}

// 7: a flatter vertical cubic, then a dark lens on the right and a light one on the left,
// E columns wide at the middle row, with a second grain sample everywhere. The lens pass needs
// Q = (H * H) / 4 as a divisor: it is skipped where Q is 0 (a height of 1). E is a divisor
// only in columns that a lens covers, and with E = 0 (W < 6) no lens covers any.
void FillRounded(const TEXTURE& t, CGrain& grain) {
    const int n = grain.Noise();
    const int W = t.nWidth, H = t.nHeight;
    std::vector<int> rows = RowCubes(H);
    for (auto& v : rows) v = Add(Mul(Mul(v, 64 - n), 2) / 128, 128);
    FillRows(t, grain, rows);

    const int E = std::min(W / 6, 16);
    const int Q = Mul(H, H) / 4;
    const int Hh = H / 2, Wh = W / 2;
    if (Q == 0) return;
    std::vector<BYTE> dark(static_cast<std::size_t>(W)), light(static_cast<std::size_t>(W));
    if (E > 0) {
        for (int x = 0; x < W; ++x) {
            dark[static_cast<std::size_t>(x)] = static_cast<BYTE>(Add(Mul(W - x, 128) / E, n));
            light[static_cast<std::size_t>(x)] = static_cast<BYTE>(Sub(255 - n, Mul(x, 128) / E));
        }
    }
    for (int r = 0; r < H; ++r) {
        const int I = Add(Sub(Div(Mul(Sub(Mul(E, r), Mul(E, Hh)), r - Hh), Q), E), Wh);
        // d = x - Wh > I from this column on; d + I < 0 below that one (the second rule wins
        // where both hold).
        const long long darkFrom = std::clamp(static_cast<long long>(Wh) + I + 1, 0ll, static_cast<long long>(W));
        const long long lightTo = std::clamp(static_cast<long long>(Wh) - I, 0ll, static_cast<long long>(W));
        BYTE* row = t.Row(r);
        std::copy(dark.begin() + darkFrom, dark.end(), row + darkFrom);
        std::copy(light.begin(), light.begin() + lightTo, row);
        grain.AddRun<true>(row, nullptr, static_cast<BYTE>(-n), static_cast<std::size_t>(W));
    }
}

// 8: 200 rising diagonal scratches of brightness 0 to 40 on black, then a diagonal shading
// 40 steps narrower than kind 1 added on top with unsigned grain. Placing a scratch divides
// by 32767 / W, 32767 / H and 32767 / min(W, H): the scratches are skipped (and draw nothing
// from rand) where one of those is 0, that is for an extent of 0 or above 32767.
void FillScratched(CDibSection& dib, const TEXTURE& t, CGrain& grain) {
    const int W = t.nWidth, H = t.nHeight;
    dib.Fill(0);
    const int nMin = std::min(W, H);
    if (nMin >= 1 && std::max(W, H) <= 32767) {
        for (int i = 0; i < 200; ++i) {
            const int x0 = rand() / (32767 / W);
            const int y0 = rand() / (32767 / H);
            const int L = rand() / (32767 / nMin);
            const auto v = static_cast<BYTE>(rand() / 819);
            for (int j = 0; j < L / 2; ++j) {
                if (x0 - j > 0 && y0 + j < H) dib.SetPixelIndex(x0 - j, y0 + j, v);
                if (x0 + j < W && y0 - j > 0) dib.SetPixelIndex(x0 + j, y0 - j, v);
            }
        }
    }
    AddDiagonal<true>(t, grain, (255 - 2 * grain.Noise() - 40) / 2);
}

void FillPlain(const TEXTURE& t, CGrain& grain) {
    FillRows(t, grain, std::vector<int>(static_cast<std::size_t>(t.nHeight), 128));
}

using PFN_SHADING = void (*)(const TEXTURE&, CGrain&);

// Kinds 1 to 7; 8 needs the bitmap itself for its scratches.
constexpr PFN_SHADING kShadings[] = {FillDiagonal,      FillVertical,        FillHorizontal,
                                     FillVerticalCubic, FillHorizontalCubic, FillCornerCubic,
                                     FillRounded};

} // namespace

void FillTexturePixels(CDibSection& dib, UINT nKind, BYTE nNoise) {
    BYTE* pBits = dib.GetBits();
    if (!pBits || dib.GetBitCount() != 8) return;
    const TEXTURE t{pBits, dib.GetStride(), static_cast<int>(dib.GetWidth()), static_cast<int>(dib.GetHeight())};
    CGrain grain(nNoise);
    if (nKind == 8)
        FillScratched(dib, t, grain);
    else if (nKind >= 1 && nKind <= std::size(kShadings))
        kShadings[nKind - 1](t, grain);
    else
        FillPlain(t, grain);
}
