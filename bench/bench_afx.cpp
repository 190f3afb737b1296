// A message-map dispatch against a direct virtual call of the same handler.
#include <benchmark/benchmark.h>
#include <platform/afx.h>

namespace {

// The handler both paths end in; kept out of line so neither path inlines it away.
[[gnu::noinline]] void record_size(int& sink, UINT type, int cx, int cy) { sink += static_cast<int>(type) + cx - cy; }

// A control class as the program writes them: a few entries of its own, more in its base.
class PageBase : public CWnd {
public:
    int sink = 0;

protected:
    afx_msg void OnSize(UINT type, int cx, int cy) { record_size(sink, type, cx, cy); }
    afx_msg void OnPaint() {}
    afx_msg void OnClose() {}
    afx_msg LRESULT OnPing(WPARAM, LPARAM) { return 0; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PageBase, CWnd)
    ON_WM_PAINT()
    ON_WM_CLOSE()
    ON_MESSAGE(WM_USER + 7, OnPing)
    ON_WM_SIZE()
END_MESSAGE_MAP()

class Page : public PageBase {
public:
    BOOL Dispatch(UINT message, WPARAM w, LPARAM l, LRESULT* result) { return OnWndMsg(message, w, l, result); }

protected:
    afx_msg void OnDestroy() {}
    afx_msg void OnTimer(UINT_PTR) {}
    afx_msg void OnMouseMove(UINT, CPoint) {}
    afx_msg LRESULT OnPong(WPARAM, LPARAM) { return 1; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Page, PageBase)
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_USER + 8, OnPong)
END_MESSAGE_MAP()

// The same handler as a virtual function, called through a base pointer.
struct SizeListener {
    virtual ~SizeListener() = default;
    virtual void OnSize(UINT type, int cx, int cy) = 0;
};
struct PageListener final : SizeListener {
    int sink = 0;
    void OnSize(UINT type, int cx, int cy) override { record_size(sink, type, cx, cy); }
};

void Dispatch_MessageMap(benchmark::State& state) {
    Page page;
    LRESULT result = 0;
    WPARAM type = SIZE_RESTORED;
    for (auto _ : state) {
        benchmark::DoNotOptimize(type);
        page.Dispatch(WM_SIZE, type, MAKELPARAM(300, 200), &result);
    }
    benchmark::DoNotOptimize(page.sink);
}

void Dispatch_DirectVirtual(benchmark::State& state) {
    PageListener listener;
    SizeListener* target = &listener;
    benchmark::DoNotOptimize(target);
    WPARAM type = SIZE_RESTORED;
    for (auto _ : state) {
        benchmark::DoNotOptimize(type);
        const LPARAM l = MAKELPARAM(300, 200);
        target->OnSize(static_cast<UINT>(type), LOWORD(l), HIWORD(l));
    }
    benchmark::DoNotOptimize(listener.sink);
}

BENCHMARK(Dispatch_MessageMap);
BENCHMARK(Dispatch_DirectVirtual);

} // namespace

BENCHMARK_MAIN();
