#include <controls/PaneCaptionButton.h>

BEGIN_MESSAGE_MAP(CPaneCaptionButton, CTextureButton)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// The caption's look, made at the start and again at every size: the diagonal shading,
// grain of 8 palette steps, a hover palette 10 percent toward the highlight, no tint.
void GenerateCaptionTexture(CTextureButton& button)
{
    button.GenerateTexture(1, 8, 10, 0, 0);
}

} // namespace

CPaneCaptionButton::CPaneCaptionButton() {}

CPaneCaptionButton::~CPaneCaptionButton() {}

void CPaneCaptionButton::InitCaption(UINT nIconID) {
    GenerateCaptionTexture(*this);
    SetIconPair(nIconID, 0);
}

// Found before the hover button's own reflected click: no focus, sound, toggle, menu or link.
void CPaneCaptionButton::OnClicked() {
    CWnd* pParent = GetParent();
    if (pParent) pParent->SendMessage(WM_CAPTION_CLICKED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

// Regenerated at every size, so the texture always matches the button and is never stretched.
void CPaneCaptionButton::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/) {
    Default();
    GenerateCaptionTexture(*this);
}
