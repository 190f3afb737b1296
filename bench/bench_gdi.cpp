// Raster operations on 640x480 32-bit bitmaps, each beside memcpy / memset of the same bytes
// (and pixman's blt and fill where it is available). Names are Case_side: the first of a case
// is ours, the others its references (see bench/ratios.py).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include <platform/win32.h>

#ifdef TANDRO_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

constexpr int width = 640;
constexpr int height = 480;
// The cast comes before the multiplication, so the product, 307,200, is computed as size_t.
constexpr std::size_t pixels = static_cast<std::size_t>(width) * height;

// Owns the drawing surfaces of all the cases: four memory DCs, each with its bitmap selected for
// the whole run, and two plain buffers of the same pixel count for the memcpy, memset and pixman
// references. The benchmarks share one instance, so what one draws into dst is still there for the
// next.
struct Bitmaps {
    HDC src_dc, dst_dc, mask_dc, image_dc;
    HBITMAP src, dst, mask, image;
    HGDIOBJ old_src, old_dst, old_mask, old_image;
    HBRUSH brush;
    // Filling both buffers here touches their pages before any timing starts.
    std::vector<std::uint32_t> a = std::vector<std::uint32_t>(pixels, 0x00123456);
    std::vector<std::uint32_t> b = std::vector<std::uint32_t>(pixels, 0x00654321);

    Bitmaps() {
        src = CreateBitmap(width, height, 1, 32, nullptr);
        dst = CreateBitmap(width, height, 1, 32, nullptr);
        image = CreateBitmap(width, height, 1, 32, nullptr);
        mask = CreateBitmap(width, height, 1, 1, nullptr);
        src_dc = CreateCompatibleDC(nullptr);
        dst_dc = CreateCompatibleDC(nullptr);
        mask_dc = CreateCompatibleDC(nullptr);
        image_dc = CreateCompatibleDC(nullptr);
        // SelectObject returns the object it replaces; each is kept so that the destructor can put
        // it back.
        old_src = SelectObject(src_dc, src);
        old_dst = SelectObject(dst_dc, dst);
        old_mask = SelectObject(mask_dc, mask);
        old_image = SelectObject(image_dc, image);
        brush = CreateSolidBrush(RGB(12, 34, 56));
        // Some content: a checkered mask and a coloured image.
        for (int y = 0; y < height; y += 8) PatBlt(mask_dc, 0, y, width, 4, WHITENESS);
        RECT all{0, 0, width, height};
        FillRect(src_dc, &all, brush);
        FillRect(image_dc, &all, brush);
    }
    ~Bitmaps() {
        // A bitmap cannot be deleted while it is selected into a DC, so the old objects go back
        // first, then the DCs are deleted, and the bitmaps and brush last.
        SelectObject(src_dc, old_src);
        SelectObject(dst_dc, old_dst);
        SelectObject(mask_dc, old_mask);
        SelectObject(image_dc, old_image);
        for (HDC dc : {src_dc, dst_dc, mask_dc, image_dc}) DeleteDC(dc);
        for (HGDIOBJ o :
             {static_cast<HGDIOBJ>(src), static_cast<HGDIOBJ>(dst), static_cast<HGDIOBJ>(mask),
              static_cast<HGDIOBJ>(image), static_cast<HGDIOBJ>(brush)})
            DeleteObject(o);
    }
};

// Benchmark functions receive only the State, so they reach the surfaces through this pointer. It
// is not checked for null: main must set it before the benchmarks run.
Bitmaps* bitmaps = nullptr;

// Every case counts one 32-bit frame per iteration, 640 x 480 x 4 = 1,228,800 bytes, whatever its
// source format or number of blits. That makes the byte rates within a case directly comparable.
void count_bytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(pixels * 4));
}

void run_memcpy(benchmark::State& state) {
    for (auto _ : state) {
        std::memcpy(bitmaps->b.data(), bitmaps->a.data(), pixels * 4);
        // Together with ClobberMemory this makes the compiler treat the written bytes as used;
        // otherwise it could drop the copy.
        benchmark::DoNotOptimize(bitmaps->b.data());
        benchmark::ClobberMemory();
    }
    count_bytes(state);
}

void run_memset(benchmark::State& state) {
    for (auto _ : state) {
        std::memset(bitmaps->b.data(), 0x5A, pixels * 4);
        benchmark::DoNotOptimize(bitmaps->b.data());
        benchmark::ClobberMemory();
    }
    count_bytes(state);
}

// Shared by the cases that need one BitBlt; the source DC and the raster code are all that differ
// between them.
void blit(benchmark::State& state, HDC src, DWORD rop) {
    for (auto _ : state) BitBlt(bitmaps->dst_dc, 0, 0, width, height, src, 0, 0, rop);
    count_bytes(state);
}

void run_fill(benchmark::State& state) {
    RECT all{0, 0, width, height};
    for (auto _ : state) FillRect(bitmaps->dst_dc, &all, bitmaps->brush);
    count_bytes(state);
}

// The hover button's transparent bitmap: mask SRCAND, then the image SRCPAINT.
void run_transparent_pair(benchmark::State& state) {
    // The order matters. In the first blit, mask bits of 1 expand to the destination's background
    // colour, white by default, and keep the pixel, while bits of 0 expand to the black text
    // colour and clear it. The second blit then ORs the image in. Both together count as one
    // frame, so the rate is that of the pair.
    for (auto _ : state) {
        BitBlt(bitmaps->dst_dc, 0, 0, width, height, bitmaps->mask_dc, 0, 0, SRCAND);
        BitBlt(bitmaps->dst_dc, 0, 0, width, height, bitmaps->image_dc, 0, 0, SRCPAINT);
    }
    count_bytes(state);
}

// A code with pattern, source and destination: no fast path covers it.
void run_generic_rop3(benchmark::State& state) {
    // The pattern operand of a raster operation is the brush selected into the destination DC.
    SelectObject(bitmaps->dst_dc, bitmaps->brush);
    // The operation's truth table is the byte 0xE2. With P = 0xF0, S = 0xCC and D = 0xAA, S ? P :
    // D gives (0xCC & 0xF0) | (0x33 & 0xAA) = 0xC0 | 0x22 = 0xE2.
    blit(state, bitmaps->src_dc, 0x00E20746); // S ? P : D
    // Puts back a new DC's default brush, so the shared brush is no longer selected when Bitmaps
    // deletes it.
    SelectObject(bitmaps->dst_dc, GetStockObject(WHITE_BRUSH));
}

#ifdef TANDRO_HAVE_PIXMAN
void run_pixman_blt(benchmark::State& state) {
    for (auto _ : state) {
        // Pixman takes strides in 32-bit words, not bytes, so the stride equals the width.
        pixman_blt(bitmaps->a.data(), bitmaps->b.data(), width, width, 32, 32, 0, 0, 0, 0, width,
                   height);
        benchmark::ClobberMemory();
    }
    count_bytes(state);
}

void run_pixman_fill(benchmark::State& state) {
    for (auto _ : state) {
        pixman_fill(bitmaps->b.data(), width, 32, 0, 0, width, height, 0x00123456);
        benchmark::ClobberMemory();
    }
    count_bytes(state);
}
#endif

struct Entry {
    const char* name;
    // A plain function pointer: the lambdas in the table convert to it only because they capture
    // nothing.
    void (*run)(benchmark::State&);
};

// References such as run_memcpy are registered again under each case's prefix, so every case has
// its own one to be compared with.
const Entry entries[] = {
    {"Copy_BitBlt", [](benchmark::State& s) { blit(s, bitmaps->src_dc, SRCCOPY); }},
    {"Copy_memcpy", run_memcpy},
#ifdef TANDRO_HAVE_PIXMAN
    {"Copy_pixman", run_pixman_blt},
#endif
    {"Fill_FillRect", run_fill},
    {"Fill_memset", run_memset},
#ifdef TANDRO_HAVE_PIXMAN
    {"Fill_pixman", run_pixman_fill},
#endif
    {"SrcAnd_BitBlt", [](benchmark::State& s) { blit(s, bitmaps->src_dc, SRCAND); }},
    {"SrcAnd_memcpy", run_memcpy},
    {"SrcPaint_BitBlt", [](benchmark::State& s) { blit(s, bitmaps->src_dc, SRCPAINT); }},
    {"SrcPaint_memcpy", run_memcpy},
    {"SrcInvert_BitBlt", [](benchmark::State& s) { blit(s, bitmaps->src_dc, SRCINVERT); }},
    {"SrcInvert_memcpy", run_memcpy},
    {"TransparentPair_BitBlt", run_transparent_pair},
    {"TransparentPair_memcpy", run_memcpy},
    {"MonoExpand_BitBlt", [](benchmark::State& s) { blit(s, bitmaps->mask_dc, SRCCOPY); }},
    {"MonoExpand_memcpy", run_memcpy},
    {"GenericRop3_BitBlt", run_generic_rop3},
    {"GenericRop3_memcpy", run_memcpy},
};

} // namespace

int main(int argc, char** argv) {
    // Declared first, so it outlives the benchmark run and is destroyed when main returns.
    Bitmaps shared;
    bitmaps = &shared;
    for (const Entry& e : entries) benchmark::RegisterBenchmark(e.name, e.run);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bitmaps = nullptr;
    return 0;
}
