// A full ArrangePanes of five panes against the same ten SetWindowPos / ShowWindow calls made
// by hand on the same kind of plain child windows, on the headless screen. "Arrange" re-places
// an unchanged layout; "Switch" alternates the open pane between the first and the last, so
// captions move and pages are shown, sized and hidden.
#include <benchmark/benchmark.h>

#include "headless_main.h"

#include <array>
#include <memory>

#include <controls/PaneStack.h>
#include <platform/afx.h>
#include "pump.h"

namespace {

constexpr int kPanes = 5;
constexpr int kWidth = 300;
constexpr int kHeight = 240;
constexpr int kCaption = 30;
constexpr UINT kPlace = SWP_SHOWWINDOW | SWP_NOZORDER;

using bench::pump;

// The stack with its open pane settable, as a click would set it.
class BenchStack : public CPaneStack {
public:
    void Open(int nPane) {
        for (INT_PTR i = 0; i < m_arrPanes.GetSize(); i++) m_arrPanes[i]->bExpanded = (i == nPane);
    }
};

// A top-level window holding a frame static with ten plain children: captions and pages.
struct Host {
    HWND window = nullptr;
    HWND frame = nullptr;
    std::array<CWnd*, kPanes> captions{};
    std::array<CWnd*, kPanes> pages{};

    explicit Host(CWnd& frame_object) {
        window = CreateWindowExA(0, "Static", "bench", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 340, 280,
                                 nullptr, nullptr, nullptr, nullptr);
        frame = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE | SS_BLACKFRAME, 10, 10, kWidth, kHeight,
                                window, nullptr, nullptr, nullptr);
        frame_object.SubclassWindow(frame);
        const CRect empty(10, 10, 10, 10);
        for (int i = 0; i < kPanes; i++) {
            captions[i] = new CWnd;
            captions[i]->Create(nullptr, "Caption", WS_CHILD, empty, &frame_object, i);
            pages[i] = new CWnd;
            pages[i]->Create(nullptr, "Page", WS_CHILD, empty, &frame_object, 100 + i);
        }
    }
    ~Host() { DestroyWindow(window); }
};

// The ten calls ArrangePanes makes for an open pane, with the places worked out beforehand.
void arrange_by_hand(const Host& host, int open) {
    for (int i = 0; i < kPanes; i++) {
        const int y = i <= open ? i * kCaption : kHeight - (kPanes - i) * kCaption;
        ::SetWindowPos(host.captions[i]->m_hWnd, nullptr, 0, y, kWidth, kCaption, kPlace);
        if (i == open)
            ::SetWindowPos(host.pages[i]->m_hWnd, nullptr, 0, y + kCaption, kWidth, kHeight - kPanes * kCaption, kPlace);
        else
            ::ShowWindow(host.pages[i]->m_hWnd, SW_HIDE);
    }
}

void run_stack(benchmark::State& state, bool switching) {
    BenchStack stack;
    auto host = std::make_unique<Host>(stack);
    for (int i = 0; i < kPanes; i++) stack.AddPane(host->captions[i], host->pages[i]);
    pump();
    int open = kPanes - 1;
    for (auto _ : state) {
        if (switching) {
            open = kPanes - 1 - open;
            stack.Open(open);
        }
        stack.ArrangePanes();
    }
    pump();
    host.reset();  // the stack then deletes its windows' objects
}

void run_by_hand(benchmark::State& state, bool switching) {
    CStatic frame;
    auto host = std::make_unique<Host>(frame);
    frame.ModifyStyle(7, WS_CLIPCHILDREN, 0);  // the frame as the stack makes it
    arrange_by_hand(*host, kPanes - 1);
    pump();
    int open = kPanes - 1;
    for (auto _ : state) {
        if (switching) open = kPanes - 1 - open;
        arrange_by_hand(*host, open);
    }
    pump();
    const auto captions = host->captions;
    const auto pages = host->pages;
    host.reset();
    for (int i = 0; i < kPanes; i++) {
        delete captions[i];
        delete pages[i];
    }
}

void Arrange_stack(benchmark::State& state) { run_stack(state, false); }
void Arrange_by_hand(benchmark::State& state) { run_by_hand(state, false); }
void Switch_stack(benchmark::State& state) { run_stack(state, true); }
void Switch_by_hand(benchmark::State& state) { run_by_hand(state, true); }

BENCHMARK(Arrange_stack);
BENCHMARK(Arrange_by_hand);
BENCHMARK(Switch_stack);
BENCHMARK(Switch_by_hand);

} // namespace

TANDRO_HEADLESS_BENCHMARK_MAIN()
