// One full repaint of a flat hover button (570 x 30, a 22 x 22 icon, a 40-character title)
// through InvalidateRect + UpdateWindow, against the bare drawing calls it comes down to: one
// FillRect of its area, one DrawStateA of the icon, and DrawTextA of the title measuring
// (DT_CALCRECT) and then drawing. On the headless screen.
#include <benchmark/benchmark.h>

#include "headless_main.h"


#include <controls/HoverButton.h>
#include <platform/afx.h>
#include "pump.h"

namespace {

constexpr char kTitle[] = "Sleep 10000 milliseconds then notify you";  // 40 characters
constexpr int kWidth = 570;
constexpr int kHeight = 30;
constexpr int kIcon = 22;

HICON MakeIcon() {
    HDC hdc = CreateCompatibleDC(nullptr);
    HDC hScreen = GetDC(nullptr);
    HBITMAP hColor = CreateCompatibleBitmap(hScreen, kIcon, kIcon);
    ReleaseDC(nullptr, hScreen);
    HBITMAP hMask = CreateBitmap(kIcon, kIcon, 1, 1, nullptr);
    HGDIOBJ hOld = SelectObject(hdc, hColor);
    const RECT rc{0, 0, kIcon, kIcon};
    const RECT core{4, 4, kIcon - 4, kIcon - 4};
    FillRect(hdc, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    HBRUSH hRed = CreateSolidBrush(RGB(200, 40, 40));
    FillRect(hdc, &core, hRed);
    DeleteObject(hRed);
    SelectObject(hdc, hMask);
    FillRect(hdc, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    FillRect(hdc, &core, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SelectObject(hdc, hOld);
    DeleteDC(hdc);
    ICONINFO info{TRUE, 0, 0, hMask, hColor};
    HICON hIcon = CreateIconIndirect(&info);
    DeleteObject(hColor);
    DeleteObject(hMask);
    return hIcon;
}

// A parent window holding the button, as a pane caption sits in its stack.
struct Stage {
    CWnd parent;
    CHoverButton button;
    CFont font;

    Stage() {
        parent.CreateEx(0, nullptr, "Stage", WS_POPUP | WS_VISIBLE, 0, 0, kWidth + 20, kHeight + 20, nullptr, nullptr);
        font.CreatePointFont(80, "MS Sans Serif");
        button.Create(kTitle, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 10 + kWidth, 10 + kHeight), &parent, 1);
        button.SetFont(&font, FALSE);
        button.SetIconPair(MakeIcon(), nullptr);
        bench::pump();
    }
};

void Repaint_hover(benchmark::State& state) {
    Stage stage;
    for (auto _ : state) {
        stage.button.InvalidateRect(nullptr, TRUE);
        stage.button.UpdateWindow();
    }
}

void Repaint_bare(benchmark::State& state) {
    Stage stage;
    const HWND hWnd = stage.button.GetSafeHwnd();
    const HDC hdc = GetDC(hWnd);
    const HGDIOBJ hOldFont = SelectObject(hdc, stage.font.m_hObject);
    const HBRUSH hFace = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    const HICON hIcon = MakeIcon();
    SetBkMode(hdc, TRANSPARENT);
    const RECT rcItem{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        FillRect(hdc, &rcItem, hFace);
        DrawStateA(hdc, nullptr, nullptr, reinterpret_cast<LPARAM>(hIcon), 0, 3, 4, kIcon, kIcon, DST_ICON);
        RECT rcText{28, 0, kWidth, kHeight};
        DrawTextA(hdc, kTitle, -1, &rcText, DT_WORDBREAK | DT_CENTER | DT_CALCRECT);
        DrawTextA(hdc, kTitle, -1, &rcText, DT_WORDBREAK | DT_CENTER);
        benchmark::DoNotOptimize(rcText);
    }
    DestroyIcon(hIcon);
    DeleteObject(hFace);
    SelectObject(hdc, hOldFont);
    ReleaseDC(hWnd, hdc);
}

BENCHMARK(Repaint_hover)->Unit(benchmark::kMicrosecond);
BENCHMARK(Repaint_bare)->Unit(benchmark::kMicrosecond);

} // namespace

TANDRO_HEADLESS_BENCHMARK_MAIN()
