// What the hover button looks like: frame, edge and face per state, the focus rectangle, the
// image placement, the pressed shift, the disabled look, wrapped text and transparent mode.
#include "controls/hover_fixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <initializer_list>
#include <string>

using namespace hover_test;

namespace {

// Puts a real button on the headless screen, photographs it and checks the picture. The tests with
// a button from the dialog call make for a known size, text and six state colours, put the button
// into a state, and take picture(), which pumps pending painting first. They then compare single
// pixels, or let Bounds and TextBounds turn a colour into a rectangle whose position shows where
// an icon or text landed. The colours differ from each other so that a pixel tells which state was
// painted. The last test builds its own striped parent instead.
constexpr COLORREF kFaceHot = RGB(200, 220, 255);
constexpr COLORREF kTextHot = RGB(0, 0, 160);
constexpr COLORREF kFace = RGB(230, 230, 200);
constexpr COLORREF kText = RGB(90, 0, 0);
constexpr COLORREF kFaceFocus = RGB(210, 255, 210);
constexpr COLORREF kTextFocus = RGB(0, 100, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);  // the icon's ring; its core is yellow
constexpr COLORREF kGreen = RGB(0, 160, 0);  // the bitmap's block; magenta around it
constexpr COLORREF kMagenta = RGB(255, 0, 255);

COLORREF Sys(int nIndex) { return GetSysColor(nIndex); }

// Squared distance in RGB, without the root because results are only compared with each other.
// kFace to kFaceHot is 30² + 10² + 55² = 4025.
int Distance(COLORREF a, COLORREF b) {
    const auto d = [](int x, int y) { return (x - y) * (x - y); };
    return d(GetRValue(a), GetRValue(b)) + d(GetGValue(a), GetGValue(b)) + d(GetBValue(a), GetBValue(b));
}

// The smallest rectangle holding every pixel nearer to the colour than to any of the others
// (smoothed text has few pixels of its exact colour); empty when there is none.
Rect Bounds(const Picture& p, COLORREF cr, std::initializer_list<COLORREF> others = {}) {
    // Starts inside out, so the first matching pixel sets all four sides. With no match it stays
    // inside out and is replaced by the zero rectangle at the end.
    Rect r{p.width(), p.height(), 0, 0};
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            const COLORREF at = p.at(x, y);
            // Without others only the exact colour counts. With others a pixel must be strictly
            // nearer to cr, so a tie is left out.
            bool nearest = others.size() ? true : at == cr;
            for (const COLORREF other : others) nearest = nearest && Distance(at, cr) < Distance(at, other);
            if (!nearest) continue;
            r.left = std::min<LONG>(r.left, x);
            r.top = std::min<LONG>(r.top, y);
            // Right and bottom are exclusive: a single match at x = 5 gives left 5, right 6 and
            // width 1.
            r.right = std::max<LONG>(r.right, x + 1);
            r.bottom = std::max<LONG>(r.bottom, y + 1);
        }
    return r.empty() ? Rect{} : r;
}

// Text of that colour on one of the faces, beside the test icon.
Rect TextBounds(const Picture& p, COLORREF cr) {
    // Black has to be listed: a black frame pixel is nearer to kText or kTextHot than to any face,
    // and would otherwise stretch the rectangle to the button's border.
    return Bounds(p, cr, {kFace, kFaceHot, kFaceFocus, kRed, RGB(255, 255, 0), kBlack});
}

// Any pixel of the row, between x0 and x1, that is not the colour.
bool RowDiffers(const Picture& p, int y, int x0, int x1, COLORREF cr) {
    for (int x = x0; x < x1; ++x)
        if (p.at(x, y) != cr) return true;
    return false;
}

class PaintTest : public HoverTest {
public:
    // The button, w x h, in its test colours, with or without text.
    TestButton& make(UINT id, int w, int h, const char* text) {
        // The fixture owns a single button object, so a second make in one test needs
        // UnsubclassWindow first.
        TestButton& b = attach(id);
        b.SetWindowPos(nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER);
        b.SetWindowText(text);
        // The position in this array is the index given to SetStateColor, so the order matters,
        // and HB_CLR_COUNT must not exceed these six entries.
        const COLORREF colours[] = {kFaceHot, kTextHot, kFace, kText, kFaceFocus, kTextFocus};
        for (BYTE i = 0; i < HB_CLR_COUNT; ++i) b.SetStateColor(i, colours[i], TRUE);
        screen.pump();
        return b;
    }
    // Leaves the mouse button down, so that the next picture shows the pressed state.
    void press() { screen.mouse().press_at(window().centre()); }
};

// Frame, edge, face and focus rectangle of one state. Points are from the top-left (x, y >= 0)
// or from the bottom-right corner (negative: -1 is the last pixel).
struct Probe {
    int x, y;
    // A function rather than a colour, so that system colours are read when the test runs and not
    // when the static table is built.
    std::function<COLORREF()> want;
};

struct LookCase {
    const char* name;
    UINT id;
    BOOL flat;
    // Runs after the flat or non-flat look is set and just before the picture is taken.
    std::function<void(PaintTest&, TestButton&)> act;
    std::vector<Probe> probes;
    bool focus_rect;
};

// Captures by value, since the returned function outlives this call.
std::function<COLORREF()> Is(COLORREF cr) { return [cr] { return cr; }; }
std::function<COLORREF()> IsSys(int nIndex) { return [nIndex] { return Sys(nIndex); }; }

const auto kNothing = [](PaintTest&, TestButton&) {};
const auto kFocus = [](PaintTest&, TestButton& b) { b.SetFocus(); };
const auto kHover = [](PaintTest& t, TestButton&) { t.hover(); };
const auto kPress = [](PaintTest& t, TestButton&) { t.press(); };

// In the non-flat cases a focused, default or pressed button has a black outer frame that pushes
// the edge one pixel inward: the highlight is at 1, while the plain button has it at 0.
const LookCase kLooks[] = {
    {"nonflat_focused", IDC_PUSH, FALSE, kFocus,
     {{0, 0, Is(kBlack)}, {-1, -1, Is(kBlack)}, {1, 1, IsSys(COLOR_BTNHIGHLIGHT)}, {2, 2, IsSys(COLOR_3DLIGHT)},
      {-2, -2, IsSys(COLOR_3DDKSHADOW)}, {-3, -3, IsSys(COLOR_BTNSHADOW)}, {30, 1, IsSys(COLOR_BTNHIGHLIGHT)},
      {30, -2, IsSys(COLOR_3DDKSHADOW)}, {30, -3, IsSys(COLOR_BTNSHADOW)}, {1, 20, IsSys(COLOR_BTNHIGHLIGHT)},
      {-2, 20, IsSys(COLOR_3DDKSHADOW)}, {10, 10, Is(kFaceFocus)}},
     true},
    {"nonflat_default", IDC_DEFAULT, FALSE, kNothing,
     {{0, 0, Is(kBlack)}, {-1, 10, Is(kBlack)}, {1, 1, IsSys(COLOR_BTNHIGHLIGHT)}, {10, 10, Is(kFace)}}, false},
    {"nonflat_plain", IDC_PUSH, FALSE, kNothing,
     {{0, 0, IsSys(COLOR_BTNHIGHLIGHT)}, {-1, -1, IsSys(COLOR_3DDKSHADOW)}, {10, 10, Is(kFace)}}, false},
    {"nonflat_pressed", IDC_PUSH, FALSE, kPress,
     {{0, 0, Is(kBlack)}, {1, 1, IsSys(COLOR_BTNSHADOW)}, {-2, -2, IsSys(COLOR_BTNSHADOW)}, {10, 10, Is(kFaceHot)}},
     true},
    {"flat_default", IDC_DEFAULT, TRUE, kNothing, {{0, 0, Is(kFace)}, {-1, -1, Is(kFace)}}, false},
    {"flat_focused", IDC_PUSH, TRUE, kFocus, {{0, 0, Is(kFaceFocus)}, {10, 10, Is(kFaceFocus)}}, false},
    {"flat_focus_rect", IDC_PUSH, TRUE,
     [](PaintTest&, TestButton& b) {
         // Focus alone draws no rectangle on a flat button, as flat_focused shows; it has to be
         // turned on.
         b.SetFlatFocusRect(TRUE, TRUE);
         b.SetFocus();
     },
     {{0, 0, Is(kFaceFocus)}}, true},
    {"flat_hot", IDC_PUSH, TRUE, kHover,
     {{0, 0, IsSys(COLOR_BTNHIGHLIGHT)}, {-1, -1, IsSys(COLOR_BTNSHADOW)}, {10, 10, Is(kFaceHot)}}, false},
    {"flat_hot_no_border", IDC_PUSH, TRUE,
     [](PaintTest& t, TestButton& b) {
         // With the border off, the corner pixel shows the hot face where flat_hot has the
         // highlight.
         b.SetBorderVisible(FALSE, TRUE);
         t.hover();
     },
     {{0, 0, Is(kFaceHot)}}, false},
    {"flat_pressed", IDC_PUSH, TRUE, kPress,
     {{0, 0, IsSys(COLOR_BTNSHADOW)}, {-1, -1, IsSys(COLOR_BTNHIGHLIGHT)}, {10, 10, Is(kFaceHot)}}, false},
    {"flat_pressed_no_border", IDC_PUSH, TRUE,
     [](PaintTest& t, TestButton& b) {
         b.SetBorderVisible(FALSE, TRUE);
         t.press();
     },
     {{0, 0, Is(kFaceHot)}, {-1, -1, Is(kFaceHot)}}, false},
    {"checked", IDC_CHECK, TRUE,
     [](PaintTest& t, TestButton& b) {
         // Focused and with the mouse away, the button must still show the hot face and the sunken
         // edge: being checked outranks the focus colour.
         b.SetChecked(TRUE, TRUE);
         b.SetFocus();
         t.screen.mouse().move_to(t.away());
     },
     {{0, 0, IsSys(COLOR_BTNSHADOW)}, {-1, -1, IsSys(COLOR_BTNHIGHLIGHT)}, {10, 10, Is(kFaceHot)}}, false},
};

class Looks : public PaintTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(Looks, FrameEdgeFaceAndFocusRectangle) {
    const LookCase& c = GetParam();
    // No text, so the centre pixel is plain face and nothing but a focus rectangle can break the
    // scanned rows.
    TestButton& b = make(c.id, 100, 40, "");
    b.SetFlatLook(c.flat, TRUE);
    c.act(*this, b);
    const Picture p = picture();
    const int w = p.width(), h = p.height();
    ASSERT_EQ(w, 100);
    for (const Probe& probe : c.probes) {
        // In the 100 x 40 button, -3 becomes column 97 or row 37.
        const int x = probe.x < 0 ? w + probe.x : probe.x;
        const int y = probe.y < 0 ? h + probe.y : probe.y;
        EXPECT_EQ(p.at(x, y), probe.want()) << "at (" << x << ", " << y << ")";
    }
    // The focus rectangle: 3 inside the face, which the black frame of a non-flat focused
    // button has already shrunk by 1.
    const COLORREF face = p.at(w / 2, h / 2);
    const int inset = c.flat ? 3 : 4;
    // The scan skips the rectangle's side lines. For a flat button it covers columns 4 to 95 of
    // row 3; rows 2 and 4 over the same columns must be plain face, which pins the line to exactly
    // one row.
    EXPECT_EQ(RowDiffers(p, inset, inset + 1, w - inset - 1, face), c.focus_rect);
    EXPECT_FALSE(RowDiffers(p, inset - 1, inset + 1, w - inset - 1, face));
    EXPECT_FALSE(RowDiffers(p, inset + 1, inset + 1, w - inset - 1, face));
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(States, Looks, ::testing::ValuesIn(kLooks),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

struct PlaceCase {
    const char* name;
    BYTE align;
    const char* text;
    POINT image;        // top-left corner of the 32 x 32 icon
    POINT text_centre;  // of the text's pixels, when there is text
};

class Placement : public PaintTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(Placement, ImageAndTextPerAlignment) {
    const PlaceCase& c = GetParam();
    TestButton& b = make(IDC_PUSH, 120, 100, c.text);
    ASSERT_EQ(b.SetIconPair(IDI_SQUARE32, 0), HB_OK);
    ASSERT_EQ(b.SetImageAlign(c.align, TRUE), HB_OK);
    const Picture p = picture();
    const Rect ring = Bounds(p, kRed);
    // The ring starts 4 pixels inside the icon and is 24 wide, 4 + 24 + 4 = 32, so taking off 4
    // gives the icon's own corner. A ring at 7 means an icon at 3.
    EXPECT_EQ(ring.left - 4, c.image.x);
    EXPECT_EQ(ring.top - 4, c.image.y);
    EXPECT_EQ(ring.width(), 24);
    if (*c.text) {
        const Rect ink = TextBounds(p, kText);
        ASSERT_FALSE(ink.empty());
        // Only inked pixels are measured, not the whole text line, so the centre may be slightly
        // off, more so vertically.
        EXPECT_NEAR((ink.left + ink.right) / 2.0, c.text_centre.x, 1.5);
        EXPECT_NEAR((ink.top + ink.bottom) / 2.0, c.text_centre.y, 3.0);
    }
}

// A centred icon lies at (120 - 32) / 2 = 44 across and (100 - 32) / 2 = 34 down. Beside text it
// keeps 3 pixels from its edge, on the right 120 - 32 - 3 = 85. Alignment 3 puts it in the corner
// and centres the text in the whole button, at (60, 50).
INSTANTIATE_TEST_SUITE_P(
    Alignments, Placement,
    ::testing::Values(PlaceCase{"left_text", HB_IMAGE_LEFT, "Go", {3, 34}, {77, 50}},
                      PlaceCase{"left_alone", HB_IMAGE_LEFT, "", {44, 34}, {}},
                      PlaceCase{"top_text", HB_IMAGE_TOP, "Go", {44, 3}, {60, 66}},
                      PlaceCase{"top_alone", HB_IMAGE_TOP, "", {44, 34}, {}},
                      PlaceCase{"right_text", HB_IMAGE_RIGHT, "Go", {85, 34}, {44, 50}},
                      PlaceCase{"right_alone", HB_IMAGE_RIGHT, "", {44, 0}, {}},
                      PlaceCase{"corner_text", 3, "Go", {0, 0}, {60, 50}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

struct ShiftCase {
    const char* name;
    UINT id;
    BYTE style;
    BOOL border;
    Offset moved;
};

class PressedShift : public PaintTest, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(PressedShift, MovesImageAndTextWhilePressed) {
    const ShiftCase& c = GetParam();
    TestButton& b = make(c.id, 120, 40, "Go");
    b.SetPressStyle(c.style, TRUE);
    b.SetBorderVisible(c.border, TRUE);
    b.SetIconPair(IDI_SQUARE32, 0);
    // The first picture must show the normal state, because its text is searched for in kText.
    screen.mouse().move_to(away());
    const Picture up = picture();
    press();
    const Picture down = picture();
    const Rect ringUp = Bounds(up, kRed), ringDown = Bounds(down, kRed);
    // Pressing also changes the text colour, so each picture is searched for its own.
    const Rect inkUp = TextBounds(up, kText), inkDown = TextBounds(down, kTextHot);
    // An empty rectangle is all zeros, and two of them would agree with the check box's shift of
    // {0, 0}. One non-empty side of each pair rules that out.
    ASSERT_FALSE(ringUp.empty());
    ASSERT_FALSE(inkDown.empty());
    EXPECT_EQ(ringDown.left - ringUp.left, c.moved.dx);
    EXPECT_EQ(ringDown.top - ringUp.top, c.moved.dy);
    EXPECT_EQ(inkDown.left - inkUp.left, c.moved.dx);
    EXPECT_EQ(inkDown.top - inkUp.top, c.moved.dy);
}

// The shift style moves one pixel both ways, with or without a border; the down style moves two
// pixels down only; a check box stays put.
INSTANTIATE_TEST_SUITE_P(Styles, PressedShift,
                         ::testing::Values(ShiftCase{"shift", IDC_PUSH, HB_PRESS_SHIFT, TRUE, {1, 1}},
                                           ShiftCase{"down", IDC_PUSH, HB_PRESS_DOWN, TRUE, {0, 2}},
                                           ShiftCase{"no_border", IDC_PUSH, HB_PRESS_SHIFT, FALSE, {1, 1}},
                                           ShiftCase{"check_box", IDC_CHECK, HB_PRESS_SHIFT, TRUE, {0, 0}}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(PaintTest, GreyNormalIconAwayHotIconOverAndCheckedShowsTheHotOne) {
    TestButton& b = make(IDC_PUSH, 100, 40, "");
    ASSERT_EQ(b.SetIconPair(IDI_SQUARE32, static_cast<UINT>(HB_AUTO_GRAY)), HB_OK);
    screen.mouse().move_to(away());
    Picture p = picture();
    EXPECT_EQ(p.count(kRed), 0u);
    // Red turned to grey by the usual luma weight: 0.299 x 255 is about 76 in each channel.
    EXPECT_GT(p.count(RGB(76, 76, 76)), 0u);
    hover();
    EXPECT_GT(picture().count(kRed), 0u);
    // Frees the fixture's one button object for the next make; b and check are the same object.
    b.UnsubclassWindow();

    TestButton& check = make(IDC_CHECK, 100, 40, "");
    check.SetIconPair(IDI_SQUARE32, static_cast<UINT>(HB_AUTO_GRAY));
    hover();  // hovering does not count in check-box mode
    EXPECT_EQ(picture().count(kRed), 0u);
    // The mouse has not moved since the last picture, so the red ring can only come from the
    // check.
    check.SetChecked(TRUE, TRUE);
    EXPECT_GT(picture().count(kRed), 0u);
}

TEST_F(PaintTest, BitmapShowsThroughItsMask) {
    TestButton& b = make(IDC_PUSH, 100, 40, "");
    ASSERT_EQ(b.SetBitmapPair(IDB_PICTURE, kMagenta, 0, 0), HB_OK);
    const Picture p = picture();
    // The block is one flat colour, so an exact match is enough. It sits 4 and 2 pixels inside the
    // image: 4 + 16 + 4 = 24 and 2 + 12 + 2 = 16.
    const Rect block = Bounds(p, kGreen);
    EXPECT_EQ(block.width(), 16);
    EXPECT_EQ(block.height(), 12);
    EXPECT_EQ(p.count(kMagenta), 0u);
    // The transparent corner of the 24 x 16 image, centred in the button, shows the face.
    EXPECT_EQ(p.at(block.left - 4, block.top - 2), kFace);
    // The image starts at 38, so the block starts at 42.
    EXPECT_EQ(block.left - 4, (100 - 24) / 2);
}

struct DisabledCase {
    const char* name;
    // Runs after make, so the text case replaces the empty text given there.
    std::function<void(TestButton&)> setup;
    COLORREF gone;  // the colour that no longer shows
};

class Disabled : public PaintTest, public ::testing::WithParamInterface<DisabledCase> {};

TEST_P(Disabled, IsEmbossedInHighlightUnderShadow) {
    const DisabledCase& c = GetParam();
    TestButton& b = make(IDC_PUSH, 100, 40, "");
    c.setup(b);
    // The colours of the embossed look. Pixels nearer to one of these do not count as the colour
    // that should be gone.
    const auto look = {kFace, Sys(COLOR_3DHILIGHT), Sys(COLOR_3DSHADOW)};
    // The colour must show while the button is enabled, or its absence afterwards would prove
    // nothing.
    ASSERT_FALSE(Bounds(picture(), c.gone, look).empty());
    b.EnableWindow(FALSE);
    const Picture p = picture();
    EXPECT_TRUE(Bounds(p, c.gone, look).empty());
    const Rect light = Bounds(p, Sys(COLOR_3DHILIGHT), {kFace, Sys(COLOR_3DSHADOW)});
    const Rect dark = Bounds(p, Sys(COLOR_3DSHADOW), {kFace, Sys(COLOR_3DHILIGHT)});
    ASSERT_FALSE(dark.empty());
    ASSERT_FALSE(light.empty());
    // The light copy lies one pixel right of and below the dark one (smoothed text may blur
    // the fringe by another pixel).
    EXPECT_THAT(light.right - dark.right, ::testing::AnyOf(1, 2));
    EXPECT_THAT(light.bottom - dark.bottom, ::testing::AnyOf(1, 2));
    // The bitmap's mask colour must not leak into the disabled drawing either.
    EXPECT_EQ(p.count(kMagenta), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Images, Disabled,
    ::testing::Values(DisabledCase{"icon", [](TestButton& b) { b.SetIconPair(IDI_SQUARE32, 0); }, kRed},
                      DisabledCase{"bitmap", [](TestButton& b) { b.SetBitmapPair(IDB_PICTURE, kMagenta, 0, 0); }, kGreen},
                      DisabledCase{"text", [](TestButton& b) { b.SetWindowText("Gone"); }, kText}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(PaintTest, LongTextWrapsAndIsCentredBesideTheImage) {
    TestButton& b = make(IDC_PUSH, 110, 80, "one two three four five six");
    b.SetIconPair(IDI_SQUARE22, 0);
    const Picture p = picture();
    const Rect ink = TextBounds(p, kText);
    TEXTMETRICA tm{};
    {
        CClientDC dc(&b);
        // Text metrics describe the font selected in the DC, so the button's font goes in before
        // they are read.
        dc.SelectObject(b.GetFont());
        dc.GetTextMetrics(&tm);
    }
    EXPECT_GT(ink.height(), tm.tmHeight + 2);  // more than one line
    EXPECT_GE(ink.left, 3 + 22);                // right of the image
    // Centred in what the image leaves: from 22 + 3 to the right edge.
    EXPECT_NEAR((ink.left + ink.right) / 2.0, (25 + 110) / 2.0, 4.0);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 40.0, 3.0);
}

// The colour of the parent's stripes at its column x: 3 pixels each, red and blue.
COLORREF Stripe(int xParent) { return (xParent / 3) % 2 ? RGB(0, 0, 255) : RGB(255, 0, 0); }

// A parent painted in those stripes.
class StripesWnd : public CWnd {
protected:
    // Returning TRUE says the background is done, so no default erasing paints over the stripes.
    afx_msg BOOL OnEraseBkgnd(CDC* pDC) {
        CRect rc;
        GetClientRect(&rc);
        // The step must equal the stripe width used by Stripe. The last stripe may run past the
        // edge, where it is clipped.
        for (int x = 0; x < rc.right; x += 3) pDC->FillSolidRect(x, 0, 3, rc.bottom, Stripe(x));
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(StripesWnd, CWnd)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

TEST_F(HoverTest, TransparentButtonShowsTheParentAndKeepsItsEdge) {
    StripesWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 200, 400, 200, 80, nullptr, nullptr));
    TestButton& b = button;
    // The left edge, 31, is no multiple of 3, so a button that drew the background from its own
    // origin would be out of step: its column 2 is the parent's 33, which is blue, while the
    // parent's column 2 is red.
    ASSERT_TRUE(b.Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(31, 20, 131, 60), &parent, 7));
    b.UseParentBackground(TRUE);
    screen.pump();
    Picture p = window().picture();
    const int y = 20;
    // Columns 2 to 93, clear of the button's edges.
    for (int x = 2; x < 98; x += 7) EXPECT_EQ(p.at(x, y), Stripe(31 + x)) << x;
    EXPECT_EQ(p.count(GetSysColor(COLOR_BTNFACE)), 0u);

    hover();  // the edge is still drawn
    p = window().picture();
    EXPECT_EQ(p.at(0, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
    // Parent column 31 + 50 = 81, and 81 / 3 = 27 is odd, so blue.
    EXPECT_EQ(p.at(50, y), Stripe(81));

    // The parent may hand in its own picture; a colour change drops it again.
    CDC dcOwn;
    dcOwn.CreateCompatibleDC(nullptr);
    CBitmap bmOwn;
    {
        CClientDC dcScreen(nullptr);
        // Made from the screen's DC, because a new memory DC holds a monochrome bitmap and would
        // give another monochrome one.
        bmOwn.CreateCompatibleBitmap(&dcScreen, 200, 80);
    }
    CBitmap* pOld = dcOwn.SelectObject(&bmOwn);
    dcOwn.FillSolidRect(0, 0, 200, 80, RGB(0, 128, 0));
    ASSERT_EQ(b.CaptureParentBackground(&dcOwn), HB_OK);
    // Deselected before bmOwn is destroyed, since a bitmap cannot be deleted while selected. The
    // green must still show after this, so the button may not rely on dcOwn holding the bitmap.
    dcOwn.SelectObject(pOld);
    b.Invalidate();
    screen.pump();
    EXPECT_EQ(window().picture().at(50, y), RGB(0, 128, 0));
    parent.Invalidate();  // the whole screen repaints after a colour change
    b.SendMessage(WM_SYSCOLORCHANGE);
    screen.pump();
    EXPECT_EQ(window().picture().at(50, y), Stripe(81));
    // The button belongs to the fixture and outlives the local parent, so its window is destroyed
    // before the parent goes.
    b.DestroyWindow();
}

} // namespace
