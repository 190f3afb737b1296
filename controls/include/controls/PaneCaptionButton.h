// CPaneCaptionButton: the caption over a pane of the pane stack. A texture button with fixed
// texture parameters, rebuilt at every size; a click only tells the parent which caption it was.
#pragma once

#include <controls/TextureButton.h>

// Sent to the caption's parent on a click: wParam is the caption's window handle, lParam 0.
constexpr UINT WM_CAPTION_CLICKED = 0x8840;

class CPaneCaptionButton : public CTextureButton {
public:
    CPaneCaptionButton();
    ~CPaneCaptionButton() override;

    // Builds the texture and takes icon resource nIconID as the hot icon, with no normal one.
    void InitCaption(UINT nIconID);

protected:
    afx_msg void OnClicked();
    afx_msg void OnSize(UINT nType, int cx, int cy);

    DECLARE_MESSAGE_MAP()
};
