// The caption texture: GenerateTexture (kind 1, a 570x30 caption) beside a literal per-pixel
// evaluation of the same shading with the serial rand(); and a caption's resize, which rebuilds
// its texture, beside the same resize of a plain button. Names are Case_side (bench/ratios.py).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include <controls/PaneCaptionButton.h>
#include <controls/TextureButton.h>
#include <platform/afx.h>
#include <platform/win32.h>

namespace {

constexpr int kWidth = 570;
constexpr int kHeight = 30;
constexpr int kNoise = 8;

class CTextureBench : public CTextureButton {
public:
    const CDibSection& Normal() const { return m_dibNormal; }
};

// A parent window with one child, destroyed with it.
struct Parent {
    HWND hwnd = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 700, 100, nullptr, nullptr,
                                nullptr, nullptr);
    ~Parent() { DestroyWindow(hwnd); }
};

// Every pixel from its formula: (r * D) / H + (D * (W - x)) / W + n, then + rand() / A - n.
// The size and noise arrive at run time, as the generator's do.
void LiteralDiagonal(std::vector<BYTE>& bits, std::size_t stride, int W, int H, int n) {
    const int D = (255 - 2 * n) / 2;
    const int A = 32767 / (2 * n);
    for (int r = 0; r < H; ++r)
        for (int x = 0; x < W; ++x) {
            BYTE& pixel = bits[static_cast<std::size_t>(r) * stride + static_cast<std::size_t>(x)];
            pixel = static_cast<BYTE>((r * D) / H + (D * (W - x)) / W + n);
            pixel = static_cast<BYTE>(pixel + rand() / A - n);
        }
}

// The caption's size and noise, hidden from the optimiser: it must not divide by constants.
struct SHAPE {
    int W = kWidth, H = kHeight, n = kNoise;
    SHAPE() { benchmark::DoNotOptimize(this); }
};

bool SameBytes(const CTextureBench& button, std::vector<BYTE>& literal) {
    const CDibSection& dib = button.Normal();
    const SHAPE shape;
    srand(99);
    LiteralDiagonal(literal, dib.GetStride(), shape.W, shape.H, shape.n);
    for (int r = 0; r < kHeight; ++r)
        for (int x = 0; x < kWidth; ++x)
            if (dib.GetBits()[r * dib.GetStride() + x] != literal[r * dib.GetStride() + x]) return false;
    return true;
}

void Texture_GenerateTexture(benchmark::State& state) {
    Parent parent;
    CTextureBench button;
    button.Create("", WS_CHILD, CRect(0, 0, kWidth, kHeight), CWnd::FromHandle(parent.hwnd), 1);
    srand(99);
    button.GenerateTexture(1, kNoise, 10, 0, 0);
    std::vector<BYTE> literal(button.Normal().GetStride() * kHeight);
    if (!SameBytes(button, literal)) state.SkipWithError("the texture differs from its literal definition");
    for (auto _ : state) {
        button.GenerateTexture(1, kNoise, 10, 0, 0);
        benchmark::DoNotOptimize(button.Normal().GetBits());
    }
    button.DestroyWindow();
}

void Texture_literal(benchmark::State& state) {
    std::vector<BYTE> bits(static_cast<std::size_t>(kWidth + 2) * kHeight);
    const SHAPE shape;
    for (auto _ : state) {
        LiteralDiagonal(bits, kWidth + 2, shape.W, shape.H, shape.n);
        benchmark::DoNotOptimize(bits.data());
    }
}

// Two sizes in turn: each step is one WM_SIZE.
template <class T>
void Resize(benchmark::State& state) {
    Parent parent;
    T button;
    button.Create("Pane", WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), CWnd::FromHandle(parent.hwnd), 1);
    int cx = kWidth;
    for (auto _ : state) {
        cx = cx == kWidth ? kWidth - 1 : kWidth;
        button.SetWindowPos(nullptr, 0, 0, cx, kHeight,
                            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
    button.DestroyWindow();
}

void Resize_caption(benchmark::State& state) { Resize<CPaneCaptionButton>(state); }
void Resize_button(benchmark::State& state) { Resize<CButton>(state); }

BENCHMARK(Texture_GenerateTexture);
BENCHMARK(Texture_literal);
BENCHMARK(Resize_caption);
BENCHMARK(Resize_button);

} // namespace

BENCHMARK_MAIN();
