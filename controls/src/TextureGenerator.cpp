#include <controls/TextureButton.h>

#include "TexturePixels.h"

namespace {

// One channel of a ramp entry: a * (128 - k) / 128 + b * k / 128, in integers, rounding down.
BYTE RampChannel(BYTE a, BYTE b, int k) { return static_cast<BYTE>((a * (128 - k) + b * k) / 128); }

void SetRampEntry(CDibSection& dib, int nIndex, COLORREF crFrom, COLORREF crTo, int k) {
    dib.SetPaletteEntry(static_cast<BYTE>(nIndex), RampChannel(GetRValue(crFrom), GetRValue(crTo), k),
                        RampChannel(GetGValue(crFrom), GetGValue(crTo), k),
                        RampChannel(GetBValue(crFrom), GetBValue(crTo), k));
}

} // namespace

void CTextureButton::GenerateTexture(UINT nKind, BYTE nNoise, BYTE nHoverBlend, BYTE nTintPercent,
                                     COLORREF crTint) {
    CRect rect(0, 0, 0, 0);
    GetWindowRect(&rect);
    // Empty (and drawing nothing) when the window has no area.
    m_dibNormal.Create(rect.Width(), rect.Height(), 8);

    const COLORREF crShadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF crFace = GetSysColor(COLOR_BTNFACE);
    const COLORREF crHighlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    // Shadow to face over 0 to 128, then face to highlight over 128 to 255, which rewrites 128.
    for (int k = 0; k <= 128; ++k) SetRampEntry(m_dibNormal, k, crShadow, crFace, k);
    for (int k = 1; k <= 128; ++k) SetRampEntry(m_dibNormal, k + 127, crFace, crHighlight, k);
    m_dibNormal.BlendPalette(crTint, nTintPercent);

    FillTexturePixels(m_dibNormal, nKind, nNoise);

    m_dibHover.CopyFrom(m_dibNormal);
    m_dibHover.BlendPalette(crHighlight, nHoverBlend);
}
