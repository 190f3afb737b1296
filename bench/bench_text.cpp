// DrawText of a button caption with its glyphs cached, against clearing the same pixels.
#include <platform/win32.h>
#include <platform/win32/gdi.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr int width = 320, height = 30;
constexpr char caption[] = "Launch a worker, then wait for its reply";  // 40 characters
static_assert(sizeof caption - 1 == 40);

// A 32-bit DIB section in a memory DC with the dialog font, as a caption button paints.
struct CaptionDc {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = nullptr;
    HGDIOBJ old_bitmap = nullptr;
    HGDIOBJ old_font = nullptr;

    CaptionDc() {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        old_bitmap = SelectObject(dc, bitmap);
        old_font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(dc, TRANSPARENT);
    }
    ~CaptionDc() {
        SelectObject(dc, old_font);
        SelectObject(dc, old_bitmap);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

void DrawText_caption(benchmark::State& state) {
    CaptionDc target;
    RECT rect{0, 0, width, height};
    DrawTextA(target.dc, caption, -1, &rect, DT_SINGLELINE | DT_CENTER | DT_VCENTER);  // warm the cache
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            DrawTextA(target.dc, caption, -1, &rect, DT_SINGLELINE | DT_CENTER | DT_VCENTER));
        benchmark::ClobberMemory();
    }
}

// Measuring alone: the layout's share of the work.
void DrawText_caption_calcrect(benchmark::State& state) {
    CaptionDc target;
    for (auto _ : state) {
        RECT rect{0, 0, width, height};
        benchmark::DoNotOptimize(DrawTextA(target.dc, caption, -1, &rect, DT_SINGLELINE | DT_CALCRECT));
    }
}

// The reference: writing every pixel of the caption's rectangle once.
void Memset_caption_area(benchmark::State& state) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (auto _ : state) {
        std::memset(pixels.data(), 0xC0, pixels.size() * sizeof pixels[0]);
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(DrawText_caption);
BENCHMARK(DrawText_caption_calcrect);
BENCHMARK(Memset_caption_area);

BENCHMARK_MAIN();
