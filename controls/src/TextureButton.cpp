#include <controls/TextureButton.h>

CTextureButton::CTextureButton() {}

CTextureButton::~CTextureButton() {}

DWORD CTextureButton::PaintFace(CDC* pDC, CRect* /*pRect*/) {
    if (!m_bHover)
        m_dibNormal.Draw(pDC->GetSafeHdc(), 0, 0);
    else if (!m_bPressed)
        m_dibHover.Draw(pDC->GetSafeHdc(), 0, 0);
    else
        m_dibHover.Draw(pDC->GetSafeHdc(), 1, 1);
    return 0;
}
