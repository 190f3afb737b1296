// CTextureButton: a hover button whose face is a generated 256-colour texture in the system's
// 3-D colours, with a lighter copy of it shown while the mouse is over the button.
#pragma once

#include <controls/DibSection.h>
#include <controls/HoverButton.h>

class CTextureButton : public CHoverButton {
public:
    CTextureButton();
    ~CTextureButton() override;

    // Rebuilds both textures at the window's current size and the current system colours:
    // shading nKind (1 to 8, anything else plain grain) with grain of nNoise palette steps,
    // the normal palette tinted nTintPercent toward crTint, the hover palette nHoverBlend
    // percent toward the highlight colour. A window of zero size gets empty textures.
    void GenerateTexture(UINT nKind, BYTE nNoise, BYTE nHoverBlend, BYTE nTintPercent, COLORREF crTint);

protected:
    // Draws the normal texture, or the hover one while hot (one pixel right and down while
    // also pressed). Leaves pRect as it is: the border and text use the whole button.
    DWORD PaintFace(CDC* pDC, CRect* pRect) override;

    CDibSection m_dibNormal;
    CDibSection m_dibHover;
};
