// The example program's main dialog: push buttons, a check box, an owner-drawn button and a
// system-menu item, each showing a part of the layer at work.
#pragma once

#include <platform/afx.h>

#include "owner_drawn_button.h"
#include "res/resource.h"

class CExampleDlg : public CDialog {
public:
    explicit CExampleDlg(CWnd* pParent = nullptr);

    enum { IDD = IDD_EXAMPLE_DIALOG };

    static constexpr const char* kHelloCaption = "Hello";
    static constexpr const char* kHelloText = "Hello from the main thread of the tandro layer example.";
    static constexpr const char* kAboutCaption = "About example";
    static constexpr const char* kAboutText = "tandro layer example\nA dialog of the platform layer, "
                                              "made from a resource script.";
    static constexpr const char* kWorkerText = "This box belongs to a worker thread; the dialog "
                                               "stays usable while it is open.";

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnHello();
    afx_msg void OnWorkerBox();

    DECLARE_MESSAGE_MAP()

private:
    // Writes the dialog's own pixels where TANDRO_EXAMPLE_SCREENSHOT says, before it goes.
    void SaveScreenshotIfAsked();

    HICON m_hIcon = nullptr;
    COwnerDrawnButton m_ownerDrawn;
};
