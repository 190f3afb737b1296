// The hover button's attaching, its setters and result codes, and who owns the images.
#include "controls/hover_fixture.h"

#include <functional>
#include <string>

using namespace hover_test;

namespace {

struct AttachCase {
    UINT id;
    const char* name;
    BOOL check_box;
    BOOL default_button;
};

class Attaching : public HoverTest, public ::testing::WithParamInterface<AttachCase> {};

// Attaching reads the original style once, then replaces the type with owner-draw, so check-box
// mode and the default flag live in the object from then on.
TEST_P(Attaching, TakesCheckAndDefaultFromTheStyleAndTurnsOwnerDrawn) {
    const AttachCase& c = GetParam();
    TestButton& b = attach(c.id);
    EXPECT_EQ(b.m_bCheckBox, c.check_box);
    EXPECT_EQ(b.IsDefaultButton(), c.default_button);
    EXPECT_EQ(window().style() & 0x1F, static_cast<DWORD>(BS_OWNERDRAW));
    const auto code = static_cast<UINT>(b.SendMessage(WM_GETDLGCODE));
    // Both flags are masked in, so the answer must hold exactly one of them; the dialog manager
    // uses it to move the default among buttons.
    EXPECT_EQ(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON),
              c.default_button ? UINT{DLGC_DEFPUSHBUTTON} : UINT{DLGC_UNDEFPUSHBUTTON});
}

// Only the automatic check styles and a button that is already owner-drawn start in check-box
// mode. The plain 3-state and radio styles do not, and the one default case comes from the default
// push style.
INSTANTIATE_TEST_SUITE_P(Styles, Attaching,
                         ::testing::Values(AttachCase{IDC_PUSH, "push", FALSE, FALSE},
                                           AttachCase{IDC_DEFAULT, "default", FALSE, TRUE},
                                           AttachCase{IDC_CHECK, "autocheck", TRUE, FALSE},
                                           AttachCase{IDC_AUTO3, "auto3state", TRUE, FALSE},
                                           AttachCase{IDC_STATE3, "3state", FALSE, FALSE},
                                           AttachCase{IDC_OWNER, "ownerdraw", TRUE, FALSE},
                                           AttachCase{IDC_RADIO, "radio", FALSE, FALSE}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// BM_SETSTYLE would normally overwrite the type bits. The button takes only the default flag from
// it and stays owner-drawn, or it would stop being painted by its own DrawItem.
TEST_F(HoverTest, SetStyleMovesTheDefaultAndKeepsOwnerDraw) {
    TestButton& b = attach(IDC_DEFAULT);
    b.SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_FALSE(b.IsDefaultButton());
    EXPECT_EQ(static_cast<UINT>(b.SendMessage(WM_GETDLGCODE)) & DLGC_UNDEFPUSHBUTTON, UINT{DLGC_UNDEFPUSHBUTTON});
    EXPECT_EQ(window().style() & 0x1F, static_cast<DWORD>(BS_OWNERDRAW));
    b.SendMessage(BM_SETSTYLE, BS_AUTOCHECKBOX, TRUE);  // other types leave the default alone
    EXPECT_FALSE(b.IsDefaultButton());
    b.SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_TRUE(b.IsDefaultButton());
    EXPECT_EQ(window().style() & 0x1F, static_cast<DWORD>(BS_OWNERDRAW));
}

TEST_F(HoverTest, CheckStateChangesOnlyInCheckBoxMode) {
    TestButton& push = attach(IDC_PUSH);
    // HB_OK is returned even though nothing changes, so the result code does not tell whether the
    // button is in check-box mode.
    EXPECT_EQ(push.SetChecked(TRUE, TRUE), HB_OK);
    EXPECT_FALSE(push.IsChecked());
    push.SendMessage(BM_SETCHECK, BST_CHECKED);
    EXPECT_EQ(push.SendMessage(BM_GETCHECK), 0);
    // Releases the push button; the check box then gets an object of its own.
    push.UnsubclassWindow();

    TestButton check;
    ASSERT_TRUE(check.SubclassDlgItem(IDC_CHECK, &dialog));
    // There are two states only: indeterminate goes in and plain checked comes back as 1. Likewise
    // the 7 below is stored as TRUE, so comparisons with TRUE hold.
    check.SendMessage(BM_SETCHECK, BST_INDETERMINATE);
    EXPECT_EQ(check.SendMessage(BM_GETCHECK), 1);
    check.SetChecked(7, FALSE);
    EXPECT_EQ(check.m_bChecked, TRUE);  // exactly 1
    check.SendMessage(BM_SETCHECK, BST_UNCHECKED);
    EXPECT_FALSE(check.IsChecked());
}

// Each setter's answer, and what a refused call leaves as it was.
struct SetterCase {
    const char* name;
    std::function<DWORD(TestButton&)> call;
    DWORD result;
    std::function<bool(const TestButton&)> holds;
};

// Each limit is tried on both sides: alignments end at 3, colour indexes at 5, shifts at 255
// either way. A resource id that is not found and a bad handle differ for icons: the missing id
// gives HB_OK and leaves both images empty, the bad handle gives HB_ERR_RESOURCE. A missing cursor
// also drops the one set before. Capturing the parent's background needs both a transparent button
// and a device context. An entry whose last member is null checks the result code alone.
const SetterCase kSetters[] = {
    {"align 3", [](TestButton& b) { return b.SetImageAlign(3, TRUE); }, HB_OK, nullptr},
    {"align 4", [](TestButton& b) { b.SetImageAlign(HB_IMAGE_TOP, FALSE); return b.SetImageAlign(4, TRUE); },
     HB_ERR_ALIGN, nullptr},
    {"press down", [](TestButton& b) { return b.SetPressStyle(HB_PRESS_DOWN, TRUE); }, HB_OK,
     [](const TestButton& b) { return b.m_ptPressedShift.x == 0 && b.m_ptPressedShift.y == 2; }},
    {"press 2", [](TestButton& b) { return b.SetPressStyle(2, TRUE); }, HB_ERR_STYLE,
     [](const TestButton& b) { return b.m_ptPressedShift.x == 1 && b.m_ptPressedShift.y == 1; }},
    {"colour 5", [](TestButton& b) { return b.SetStateColor(HB_CLR_TEXT_FOCUS, RGB(1, 2, 3), TRUE); }, HB_OK,
     [](const TestButton& b) { return b.m_crColors[HB_CLR_TEXT_FOCUS] == RGB(1, 2, 3); }},
    {"colour 6", [](TestButton& b) { return b.SetStateColor(6, RGB(1, 2, 3), TRUE); }, HB_ERR_INDEX, nullptr},
    {"get colour 6", [](TestButton& b) { COLORREF cr = 0; return b.GetStateColor(6, &cr); }, HB_ERR_INDEX, nullptr},
    {"get colour into nothing", [](TestButton& b) { return b.GetStateColor(0, nullptr); }, HB_ERR_PARAM, nullptr},
    {"shift 256", [](TestButton& b) { return b.ShiftStateColor(HB_CLR_FACE, 256, TRUE); }, HB_ERR_PARAM,
     [](const TestButton& b) { return b.m_crColors[HB_CLR_FACE] == GetSysColor(COLOR_BTNFACE); }},
    {"shift -256", [](TestButton& b) { return b.ShiftStateColor(HB_CLR_FACE, -256, TRUE); }, HB_ERR_PARAM, nullptr},
    {"shift index 6", [](TestButton& b) { return b.ShiftStateColor(6, 1, TRUE); }, HB_ERR_INDEX, nullptr},
    {"cursor", [](TestButton& b) { return b.SetHoverCursor(IDC_CROSSHAIR, TRUE); }, HB_OK,
     [](const TestButton& b) { return b.m_hCursor != nullptr; }},
    {"missing cursor", [](TestButton& b) { b.SetHoverCursor(IDC_CROSSHAIR, FALSE); return b.SetHoverCursor(9999, TRUE); },
     HB_ERR_RESOURCE, [](const TestButton& b) { return b.m_hCursor == nullptr; }},
    {"menu", [](TestButton& b) { return b.SetDropMenu(IDR_DROPMENU, nullptr, TRUE); }, HB_OK,
     [](const TestButton& b) { return b.m_hMenu != nullptr; }},
    {"missing menu", [](TestButton& b) { return b.SetDropMenu(9999, nullptr, TRUE); }, HB_ERR_RESOURCE,
     [](const TestButton& b) { return b.m_hMenu == nullptr; }},
    {"icons", [](TestButton& b) { return b.SetIconPair(IDI_SQUARE32, static_cast<UINT>(HB_AUTO_DARK)); }, HB_OK,
     [](const TestButton& b) { return b.m_Icons[0].cx == 32 && b.m_Icons[0].cy == 32 && b.m_Icons[1].hIcon; }},
    {"missing icon", [](TestButton& b) { return b.SetIconPair(9999, IDI_SQUARE32); }, HB_OK,
     [](const TestButton& b) { return !b.m_Icons[0].hIcon && !b.m_Icons[1].hIcon; }},
    {"not an icon", [](TestButton& b) { return b.SetIconPair(reinterpret_cast<HICON>(0x1234), nullptr); },
     HB_ERR_RESOURCE, [](const TestButton& b) { return !b.m_Icons[0].hIcon; }},
    {"bitmaps", [](TestButton& b) { return b.SetBitmapPair(IDB_PICTURE, RGB(255, 0, 255), static_cast<UINT>(HB_AUTO_GRAY), 0); },
     HB_OK, [](const TestButton& b) {
         // The generated grey image takes over the mask and the transparent colour of the first
         // bitmap, although the call passes 0 as its own colour.
         return b.m_Bitmaps[0].cx == 24 && b.m_Bitmaps[0].cy == 16 && b.m_Bitmaps[0].hMask && b.m_Bitmaps[1].hMask &&
                b.m_Bitmaps[1].crTransparent == RGB(255, 0, 255);
     }},
    {"not a bitmap", [](TestButton& b) { return b.SetBitmapPair(reinterpret_cast<HBITMAP>(0x1234), 0, nullptr, 0); },
     HB_ERR_RESOURCE, [](const TestButton& b) { return !b.m_Bitmaps[0].hBitmap; }},
    {"capture opaque", [](TestButton& b) { CClientDC dc(&b); return b.CaptureParentBackground(&dc); }, HB_ERR_PARAM,
     nullptr},
    {"capture no DC", [](TestButton& b) { b.UseParentBackground(FALSE); return b.CaptureParentBackground(nullptr); },
     HB_ERR_PARAM, nullptr},
    {"capture", [](TestButton& b) { b.UseParentBackground(FALSE); CClientDC dc(b.GetParent()); return b.CaptureParentBackground(&dc); },
     HB_OK, nullptr},
    {"balloon", [](TestButton& b) { return b.UseBalloonToolTip(); }, HB_OK,
     [](const TestButton& b) { return (b.m_dwToolTipStyle & TTS_BALLOON) != 0; }},
};

class Setters : public HoverTest, public ::testing::WithParamInterface<SetterCase> {};

TEST_P(Setters, AnswerWithTheirResultCode) {
    const SetterCase& c = GetParam();
    TestButton& b = attach(IDC_PUSH);
    EXPECT_EQ(c.call(b), c.result);
    // A null check in the table becomes an empty function, and calling that would throw.
    if (c.holds) {
        EXPECT_TRUE(c.holds(b));
    }
}

// The test framework accepts only letters, digits and underscores in these names, and they must be
// unique. "shift 256" becomes shift_256 and "shift -256" becomes shift__256, so they stay apart; a
// new entry must differ in the same way.
INSTANTIATE_TEST_SUITE_P(All, Setters, ::testing::ValuesIn(kSetters), [](const auto& param_info) {
    std::string name = param_info.param.name;
    // The cast is needed because isalnum is undefined for negative char values.
    for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

// The whole colour moves by one amount, cut down to the room of the tightest channel, so the
// differences between channels survive. (250, 100, 0) by 10 has room for only 5 and gives (255,
// 105, 5). (0, 128, 255) has no room either way and stays put, still with HB_OK.
TEST_F(HoverTest, ShiftMovesEveryChannelAsFarAsNoneClips) {
    struct Case {
        COLORREF from;
        short shift;
        COLORREF want;
    };
    TestButton& b = attach(IDC_PUSH);
    for (const Case c : {Case{RGB(250, 100, 0), 10, RGB(255, 105, 5)}, Case{RGB(5, 200, 200), -10, RGB(0, 195, 195)},
                         Case{RGB(0, 0, 0), -10, RGB(0, 0, 0)}, Case{RGB(10, 20, 30), 0, RGB(10, 20, 30)},
                         Case{RGB(0, 128, 255), 255, RGB(0, 128, 255)}, Case{RGB(255, 255, 255), -255, RGB(0, 0, 0)}}) {
        // The colour is set afresh for each case, so no case builds on the result of the one
        // before.
        b.SetStateColor(HB_CLR_FACE_HOT, c.from, FALSE);
        EXPECT_EQ(b.ShiftStateColor(HB_CLR_FACE_HOT, c.shift, FALSE), HB_OK);
        COLORREF got = 0;
        b.GetStateColor(HB_CLR_FACE_HOT, &got);
        EXPECT_EQ(got, c.want) << std::hex << c.from << " by " << std::dec << c.shift;
    }
}

// A longer link is cut without an error: of 300 characters the first 259 are kept and the answer
// is HB_OK. A null link clears the stored one.
TEST_F(HoverTest, LinksKeepAtMost259Characters) {
    TestButton& b = attach(IDC_PUSH);
    const std::string longLink(300, 'x');
    EXPECT_EQ(b.SetLink(longLink.c_str()), HB_OK);
    EXPECT_EQ(std::string(b.m_szLink), longLink.substr(0, 259));
    b.SetLink(nullptr);
    EXPECT_EQ(std::string(b.m_szLink), "");
}

TEST_F(HoverTest, SystemColourChangeResetsCustomColours) {
    TestButton& b = attach(IDC_PUSH);
    // Fills each slot with a colour that is not the default, so a slot missed by the reset shows
    // up. The slots alternate: even indexes are faces, odd ones texts.
    for (BYTE i = 0; i < HB_CLR_COUNT; ++i) b.SetStateColor(i, RGB(1, 2, 3), FALSE);
    b.SendMessage(WM_SYSCOLORCHANGE);
    for (BYTE i = 0; i < HB_CLR_COUNT; ++i)
        EXPECT_EQ(b.m_crColors[i], GetSysColor(i % 2 ? COLOR_BTNTEXT : COLOR_BTNFACE)) << int{i};
}

// The first image of a pair is the hot one. The window takes exactly its size, with no room left
// for text or border.
TEST_F(HoverTest, FitToImageTakesTheHotImageSize) {
    TestButton& b = attach(IDC_PUSH);
    b.SetIconPair(IDI_SQUARE22, 0);
    b.FitToImage();
    EXPECT_EQ(window().rect().width(), 22);
    EXPECT_EQ(window().rect().height(), 22);
}

// The caller owns the returned bitmap and must delete it or hand it on.
HBITMAP SolidBitmap(int cx, int cy, COLORREF cr) {
    HDC hdc = CreateCompatibleDC(nullptr);
    HDC hScreen = GetDC(nullptr);
    // Made from the screen's context: a fresh memory context holds a monochrome bitmap, and a
    // bitmap compatible with that would lose the colour.
    HBITMAP hbm = CreateCompatibleBitmap(hScreen, cx, cy);
    ReleaseDC(nullptr, hScreen);
    HGDIOBJ hOld = SelectObject(hdc, hbm);
    RECT rc{0, 0, cx, cy};
    HBRUSH hbr = CreateSolidBrush(cr);
    FillRect(hdc, &rc, hbr);
    DeleteObject(hbr);
    // The bitmap must be taken out of the context before it is used elsewhere, since a bitmap can
    // be selected into only one context at a time.
    SelectObject(hdc, hOld);
    DeleteDC(hdc);
    return hbm;
}

// Loads without LR_SHARED, so each call gives a separate icon that can be destroyed and then
// checked as gone. The zero sizes keep the size stored in the resource.
HICON LoadTestIcon(UINT id) {
    return static_cast<HICON>(LoadImageA(AfxFindResourceHandle(MAKEINTRESOURCEA(id), RT_GROUP_ICON),
                                         MAKEINTRESOURCEA(id), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
}

// Icons are not GDI objects, so GetObjectType cannot tell whether one is alive; asking for its
// details can. A successful call creates two bitmaps that belong to the caller, so both are
// deleted here.
bool IsIcon(HICON hIcon) {
    ICONINFO info{};
    if (!GetIconInfo(hIcon, &info)) return false;
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return true;
}

// Setting a pair passes ownership to the button, and setting any later pair, of either kind,
// destroys the old one. Here icons replace bitmaps, so both bitmaps and the masks made from them
// must be gone.
TEST_F(HoverTest, ImagesHandedInAreTheButtonsToDestroy) {
    TestButton& b = attach(IDC_PUSH);
    const HBITMAP hot = SolidBitmap(8, 8, RGB(0, 0, 255));
    const HBITMAP normal = SolidBitmap(8, 8, RGB(0, 255, 0));
    ASSERT_EQ(b.SetBitmapPair(hot, RGB(255, 0, 255), normal, RGB(255, 0, 255)), HB_OK);
    // Noted now, because the fields no longer hold these handles once the icons are set.
    const HBITMAP masks[] = {b.m_Bitmaps[0].hMask, b.m_Bitmaps[1].hMask};
    const HICON icon = LoadTestIcon(IDI_SQUARE32);
    ASSERT_EQ(b.SetIconPair(icon, nullptr), HB_OK);
    for (HGDIOBJ h : {HGDIOBJ(hot), HGDIOBJ(normal), HGDIOBJ(masks[0]), HGDIOBJ(masks[1])})
        EXPECT_EQ(GetObjectType(h), 0u) << "still alive: " << h;
    EXPECT_FALSE(b.m_Bitmaps[0].hBitmap);
    EXPECT_FALSE(b.m_Bitmaps[1].hBitmap);

    // A pair that fails takes the handles just handed in with it.
    const HICON spare = LoadTestIcon(IDI_SQUARE22);
    EXPECT_EQ(b.SetIconPair(reinterpret_cast<HICON>(0x1234), spare), HB_ERR_RESOURCE);
    // The failed call has also destroyed the icon that was in use, so after an error the button
    // has no image rather than the old one.
    EXPECT_FALSE(IsIcon(icon));
    EXPECT_FALSE(IsIcon(spare));
    // The same rule for bitmaps: the valid second handle is lost with the bad first one, and the
    // caller must not use or delete it afterwards.
    const HBITMAP spareBitmap = SolidBitmap(4, 4, RGB(1, 1, 1));
    EXPECT_EQ(b.SetBitmapPair(reinterpret_cast<HBITMAP>(0x1234), 0, spareBitmap, 0), HB_ERR_RESOURCE);
    EXPECT_EQ(GetObjectType(spareBitmap), 0u);
}

TEST_F(HoverTest, DestructionFreesImagesCursorAndMenu) {
    HBITMAP hot = SolidBitmap(8, 8, RGB(0, 0, 255));
    HBITMAP mask = nullptr;
    HCURSOR cursor = nullptr;
    HMENU menu = nullptr;
    {
        // A local button, so its destructor runs at the closing brace while the dialog's control
        // still exists and the handles can be checked afterwards.
        TestButton b;
        ASSERT_TRUE(b.SubclassDlgItem(IDC_PUSH, &dialog));
        b.SetBitmapPair(hot, RGB(255, 0, 255), nullptr, 0);
        b.SetHoverCursor(IDC_CROSSHAIR, FALSE);
        b.SetDropMenu(IDR_DROPMENU, dialog.GetSafeHwnd(), FALSE);
        b.UseParentBackground(TRUE);
        screen.pump();  // paints, so the background cache is made, and idles
        // The handles are copied out while the button is alive; afterwards only their values
        // remain, to ask the system whether they still name anything.
        mask = b.m_Bitmaps[0].hMask;
        cursor = b.m_hCursor;
        menu = b.m_hMenu;
    }
    EXPECT_EQ(GetObjectType(hot), 0u);
    EXPECT_EQ(GetObjectType(mask), 0u);
    // Destroying a cursor a second time fails, so FALSE here means that the button had already
    // destroyed it.
    EXPECT_FALSE(DestroyCursor(cursor));
    EXPECT_FALSE(IsMenu(menu));
}

} // namespace
