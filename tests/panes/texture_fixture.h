// Texture buttons and captions as children of a window on the headless screen, with the
// textures readable, the system's 3-D colours under the test's control, and a parent that
// records what its children tell it. The parent is subclassed by a CWnd, which reflects
// WM_DRAWITEM and WM_COMMAND to the buttons as the class library's windows do.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <controls/PaneCaptionButton.h>
#include <controls/TextureButton.h>
#include <platform/afx.h>
#include <platform/testing.h>
#include <platform/win32.h>

namespace texture_test {

using platform::testing::Screen;
using platform::testing::Window;

// Reaches what the tests look at.
template <class Base>
class CProbe : public Base {
public:
    using Base::m_bHover;
    using Base::m_dibHover;
    using Base::m_dibNormal;
};
using CTextureProbe = CProbe<CTextureButton>;
using CCaptionProbe = CProbe<CPaneCaptionButton>;

// The pixels of an 8-bit bitmap, rows in storage order (bottom-up), without row padding.
inline std::vector<BYTE> pixels_of(const CDibSection& dib) {
    std::vector<BYTE> out;
    const BYTE* bits = dib.GetBits();
    if (!bits) return out;
    for (LONG r = 0; r < dib.GetHeight(); ++r)
        out.insert(out.end(), bits + r * dib.GetStride(), bits + r * dib.GetStride() + dib.GetWidth());
    return out;
}

inline COLORREF palette_colour(const CDibSection& dib, int index) {
    const auto* table = reinterpret_cast<const RGBQUAD*>(dib.GetBits() - dib.GetPaletteSize());
    const RGBQUAD q = table[index];
    return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

// What the bitmap shows at (x, y), y = 0 the top row.
inline COLORREF colour_at(const CDibSection& dib, int x, int y) {
    const BYTE* bits = dib.GetBits();
    return palette_colour(dib, bits[(dib.GetHeight() - 1 - y) * static_cast<LONG>(dib.GetStride()) + x]);
}

struct ParentLog {
    std::vector<WPARAM> caption_clicks;  // wParam of each WM_CAPTION_CLICKED
    std::vector<LPARAM> caption_lparams;
    int bn_clicked = 0;
};

inline ParentLog*& current_log() {
    static ParentLog* log = nullptr;
    return log;
}

inline LRESULT CALLBACK parent_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (ParentLog* log = current_log()) {
        if (message == WM_CAPTION_CLICKED) {
            log->caption_clicks.push_back(wparam);
            log->caption_lparams.push_back(lparam);
            return 12345;  // the caption ignores the answer
        }
        if (message == WM_COMMAND && HIWORD(wparam) == BN_CLICKED) ++log->bn_clicked;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

class TextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool registered = [] {
            WNDCLASSA cls{};
            cls.lpfnWndProc = &parent_procedure;
            cls.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
            cls.lpszClassName = "TextureTestParent";
            return RegisterClassA(&cls) != 0;
        }();
        ASSERT_TRUE(registered);
        for (int i = 0; i < 3; ++i) saved_colours[i] = GetSysColor(colour_indexes[i]);
        current_log() = &log;
        parent = CreateWindowExA(0, "TextureTestParent", "Parent", WS_POPUP | WS_VISIBLE, 50, 50, 700, 300,
                                 nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(parent);
        ASSERT_TRUE(parent_wnd.SubclassWindow(parent));
        screen.pump();
    }

    void TearDown() override {
        for (auto& button : buttons)
            if (button->m_hWnd) button->DestroyWindow();
        buttons.clear();
        if (IsWindow(parent)) parent_wnd.DestroyWindow();
        current_log() = nullptr;
        SetSysColors(3, colour_indexes, saved_colours);
    }

    // A button of type T at r in the parent, owned by the fixture.
    template <class T>
    T* make(RECT r, const char* text = "", DWORD style = WS_CHILD | WS_VISIBLE, UINT id = 1) {
        auto button = std::make_unique<T>();
        T* raw = button.get();
        EXPECT_TRUE(raw->Create(text, style, r, CWnd::FromHandle(parent), id));
        buttons.push_back(std::move(button));
        screen.pump();
        return raw;
    }

    // Shadow, face and highlight.
    void set_colours(COLORREF shadow, COLORREF face, COLORREF highlight) {
        const COLORREF colours[3] = {shadow, face, highlight};
        SetSysColors(3, colour_indexes, colours);
    }

    static void resize(CWnd* window, int cx, int cy) {
        window->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    static constexpr INT colour_indexes[3] = {COLOR_BTNSHADOW, COLOR_BTNFACE, COLOR_BTNHIGHLIGHT};
    COLORREF saved_colours[3] = {};
    Screen screen;
    ParentLog log;
    HWND parent = nullptr;
    CWnd parent_wnd;
    std::vector<std::unique_ptr<CButton>> buttons;
};

} // namespace texture_test
