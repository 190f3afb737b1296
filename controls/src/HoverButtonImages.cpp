// The hover button's image transforms. They work one pixel at a time through GetPixel and
// SetPixel: they run once when an image pair is set, never while painting.
#include <controls/HoverButton.h>

namespace {

constexpr double kDarkFactor = 0.25;

COLORREF Darken(COLORREF cr, double dFactor) {
    if (!(dFactor > 0.0 && dFactor <= 1.0)) return cr;
    const auto channel = [dFactor](BYTE c) { return static_cast<BYTE>(c - c * dFactor); };
    return RGB(channel(GetRValue(cr)), channel(GetGValue(cr)), channel(GetBValue(cr)));
}

COLORREF GrayColor(COLORREF cr) {
    const auto g = static_cast<BYTE>(GetGValue(cr) * 0.587 + GetBValue(cr) * 0.114 +
                                     GetRValue(cr) * 0.299);
    return RGB(g, g, g);
}

COLORREF DarkColor(COLORREF cr) { return Darken(cr, kDarkFactor); }

using PixelRule = COLORREF (*)(COLORREF);

// The screen DC and two memory DCs compatible with it, for a result and a source bitmap.
// Whatever was made or selected is released when it goes out of scope.
class WorkDCs {
public:
    WorkDCs()
        : m_hScreen(GetDC(nullptr)),
          m_hResult(m_hScreen ? CreateCompatibleDC(m_hScreen) : nullptr),
          m_hSource(m_hResult ? CreateCompatibleDC(m_hScreen) : nullptr) {}
    WorkDCs(const WorkDCs&) = delete;
    WorkDCs& operator=(const WorkDCs&) = delete;
    ~WorkDCs() {
        Deselect();
        if (m_hSource) DeleteDC(m_hSource);
        if (m_hResult) DeleteDC(m_hResult);
        if (m_hScreen) ReleaseDC(nullptr, m_hScreen);
    }

    bool Ready() const { return m_hSource != nullptr; }
    HDC Screen() const { return m_hScreen; }

    bool Select(HBITMAP hResult, HBITMAP hSource) {
        m_hOldResult = SelectObject(m_hResult, hResult);
        m_hOldSource = SelectObject(m_hSource, hSource);
        return m_hOldResult && m_hOldSource;
    }
    // A bitmap still selected into a DC cannot be deleted or handed on.
    void Deselect() {
        if (m_hOldResult) SelectObject(m_hResult, m_hOldResult);
        if (m_hOldSource) SelectObject(m_hSource, m_hOldSource);
        m_hOldResult = m_hOldSource = nullptr;
    }

    // Every source pixel except those equal to `keep` goes through `rule` into the result.
    void Transform(int cx, int cy, COLORREF keep, PixelRule rule) const {
        for (int y = 0; y < cy; ++y) {
            for (int x = 0; x < cx; ++x) {
                const COLORREF cr = GetPixel(m_hSource, x, y);
                SetPixel(m_hResult, x, y, cr == keep ? cr : rule(cr));
            }
        }
    }

private:
    HDC m_hScreen;
    HDC m_hResult;
    HDC m_hSource;
    HGDIOBJ m_hOldResult = nullptr;
    HGDIOBJ m_hOldSource = nullptr;
};

HBITMAP TransformBitmap(HBITMAP hSource, DWORD cx, DWORD cy, COLORREF crTransparent,
                        PixelRule rule) {
    WorkDCs dcs;
    if (!dcs.Ready()) return nullptr;
    HBITMAP hResult =
        CreateCompatibleBitmap(dcs.Screen(), static_cast<int>(cx), static_cast<int>(cy));
    if (!hResult) return nullptr;
    if (!dcs.Select(hResult, hSource)) {
        dcs.Deselect();
        DeleteObject(hResult);
        return nullptr;
    }
    // The transparent colour is kept, so the copy's own mask can be made from it.
    dcs.Transform(static_cast<int>(cx), static_cast<int>(cy), crTransparent, rule);
    return hResult;
}

HICON MakeIconCopy(const ICONINFO& ii, PixelRule rule) {
    WorkDCs dcs;
    BITMAP bm{};
    if (!dcs.Ready() || !GetObjectA(ii.hbmColor, sizeof bm, &bm)) return nullptr;
    // An icon is twice its hot spot in each direction.
    const int cx = static_cast<int>(2 * ii.xHotspot);
    const int cy = static_cast<int>(2 * ii.yHotspot);
    HBITMAP hColor = CreateBitmap(cx, cy, bm.bmPlanes, bm.bmBitsPixel, nullptr);
    if (!hColor) return nullptr;
    HICON hIcon = nullptr;
    if (dcs.Select(hColor, ii.hbmColor)) {
        // Black is the transparent part of an icon's colour image.
        dcs.Transform(cx, cy, RGB(0, 0, 0), rule);
        dcs.Deselect();
        ICONINFO made{TRUE, 0, 0, ii.hbmMask, hColor};
        hIcon = CreateIconIndirect(&made);
    }
    dcs.Deselect();
    DeleteObject(hColor);
    return hIcon;
}

HICON TransformIcon(HICON hIcon, PixelRule rule) {
    ICONINFO ii{};
    if (!GetIconInfo(hIcon, &ii)) return nullptr;
    HICON hCopy = MakeIconCopy(ii, rule);
    if (ii.hbmColor) DeleteObject(ii.hbmColor);
    if (ii.hbmMask) DeleteObject(ii.hbmMask);
    return hCopy;
}

} // namespace

HBITMAP CHoverButton::MakeMaskBitmap(HBITMAP hSource, DWORD cx, DWORD cy, COLORREF crTransparent) {
    HBITMAP hMask = CreateBitmap(static_cast<int>(cx), static_cast<int>(cy), 1, 1, nullptr);
    if (!hMask) return nullptr;
    HDC hdcSource = CreateCompatibleDC(nullptr);
    HDC hdcMask = CreateCompatibleDC(nullptr);
    HGDIOBJ hOldSource = hdcSource ? SelectObject(hdcSource, hSource) : nullptr;
    HGDIOBJ hOldMask = hdcMask ? SelectObject(hdcMask, hMask) : nullptr;
    const bool ok = hOldSource && hOldMask;
    if (ok) {
        // Colour to monochrome: pixels of the source DC's background colour become 1.
        SetBkColor(hdcSource, crTransparent);
        BitBlt(hdcMask, 0, 0, static_cast<int>(cx), static_cast<int>(cy), hdcSource, 0, 0, SRCCOPY);
        // Monochrome to colour: 1 takes the background (black), 0 the text colour (white),
        // so the AND blacks out exactly the transparent pixels.
        SetTextColor(hdcSource, RGB(255, 255, 255));
        SetBkColor(hdcSource, RGB(0, 0, 0));
        BitBlt(hdcSource, 0, 0, static_cast<int>(cx), static_cast<int>(cy), hdcMask, 0, 0, SRCAND);
    }
    if (hOldSource) SelectObject(hdcSource, hOldSource);
    if (hOldMask) SelectObject(hdcMask, hOldMask);
    if (hdcSource) DeleteDC(hdcSource);
    if (hdcMask) DeleteDC(hdcMask);
    if (ok) return hMask;
    DeleteObject(hMask);
    return nullptr;
}

HBITMAP CHoverButton::MakeGrayBitmap(HBITMAP hSource, DWORD cx, DWORD cy, COLORREF crTransparent) {
    return TransformBitmap(hSource, cx, cy, crTransparent, GrayColor);
}

HBITMAP CHoverButton::MakeDarkBitmap(HBITMAP hSource, DWORD cx, DWORD cy, COLORREF crTransparent) {
    return TransformBitmap(hSource, cx, cy, crTransparent, DarkColor);
}

HICON CHoverButton::MakeGrayIcon(HICON hIcon) { return TransformIcon(hIcon, GrayColor); }

HICON CHoverButton::MakeDarkIcon(HICON hIcon) { return TransformIcon(hIcon, DarkColor); }

COLORREF CHoverButton::DarkenColor(COLORREF cr, double dFactor) { return Darken(cr, dFactor); }
