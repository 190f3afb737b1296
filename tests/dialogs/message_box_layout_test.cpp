// What a message box holds and where its parts go, before any window exists.
#include <gtest/gtest.h>

#include <platform/win32.h>

#include "user/msgbox/message_box_layout.h"
#include "user/msgbox/message_box_text.h"

namespace mb = platform::user::msgbox;
using M = mb::Metrics;

// Checks the arithmetic behind a message box without opening one. The type value selects the
// buttons and the answer given on cancel; measured sizes go through lay_out and come back as
// rectangles; the same button list also feeds the clipboard text. Most positions are expected in
// terms of the Metrics constants, so they follow when a constant changes, while the screen and
// frame widths are fixed in measures().
TEST(MessageBoxButtons, EachTypeHasItsButtonsAndCancelAnswer) {
    struct Case {
        UINT type;
        std::vector<int> ids;
        int cancel;
    };
    // OK alone is its own cancel answer, and 0 means that cancelling has no answer. Icon and
    // default-button bits do not affect the choice of buttons. Types 7 and 15 name no button set
    // and give an empty list.
    const Case cases[] = {
        {MB_OK, {IDOK}, IDOK},
        {MB_OKCANCEL, {IDOK, IDCANCEL}, IDCANCEL},
        {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, 0},
        {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, IDCANCEL},
        {MB_YESNO, {IDYES, IDNO}, 0},
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDCANCEL},
        {MB_CANCELTRYCONTINUE, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, {IDYES, IDNO}, 0},
        {7, {}, 0},
        {15, {}, 0},
    };
    for (const Case& c : cases) {
        std::vector<int> ids;
        for (const mb::ButtonSpec& b : mb::buttons_of(c.type)) ids.push_back(b.id);
        EXPECT_EQ(ids, c.ids) << "type " << c.type;
        EXPECT_EQ(mb::cancel_answer(c.type), c.cancel) << "type " << c.type;
    }
}

namespace {

// The default caption is narrow enough that the text or the button row decides the width; tests of
// the caption pass their own.
mb::BoxMeasures measures(SIZE text, int buttons, bool icon, int caption = 40) {
    mb::BoxMeasures m;
    m.text = text;
    m.buttons = buttons;
    m.icon = icon;
    m.caption_width = caption;
    m.screen_width = 1024;
    m.frame_width = 8;
    return m;
}

int width(const RECT& r) { return r.right - r.left; }

} // namespace

TEST(MessageBoxLayout, ShortTextOneButton) {
    const mb::BoxLayout l = mb::lay_out(measures({50, 13}, 1, false));
    // The button row sets the width; the text starts at the edge.
    EXPECT_EQ(l.client.cx, M::button_width + 2 * M::edge);
    EXPECT_EQ(l.text.left, M::edge);
    EXPECT_EQ(l.text.top, M::edge);
    ASSERT_EQ(l.buttons.size(), 1u);
    EXPECT_EQ(l.buttons[0].left, M::edge);
    EXPECT_EQ(l.buttons[0].top, M::edge + 13 + M::button_gap);
    EXPECT_EQ(l.client.cy, l.buttons[0].bottom + M::edge);
    // Without an icon its rectangle has no width.
    EXPECT_EQ(l.icon.right - l.icon.left, 0);
}

TEST(MessageBoxLayout, IconBesideShorterText) {
    const mb::BoxLayout l = mb::lay_out(measures({200, 13}, 2, true));
    EXPECT_EQ(l.icon.left, M::edge);
    EXPECT_EQ(width(l.icon), M::icon);
    EXPECT_EQ(l.text.left, M::edge + M::icon + M::icon_gap);
    // A line shorter than the icon is centred on it.
    EXPECT_EQ(l.text.top, M::edge + (M::icon - 13) / 2);
    // The row goes below the taller of icon and text, which here is the icon.
    EXPECT_EQ(l.buttons[0].top, M::edge + M::icon + M::button_gap);
    EXPECT_EQ(l.client.cx, l.text.right + M::edge);
}

TEST(MessageBoxLayout, ButtonsCentredWithEvenSpacing) {
    const mb::BoxLayout l = mb::lay_out(measures({400, 52}, 3, false));
    ASSERT_EQ(l.buttons.size(), 3u);
    for (std::size_t i = 1; i < 3; ++i) EXPECT_EQ(l.buttons[i].left - l.buttons[i - 1].right, M::button_spacing);
    // Left and right margins may differ by one pixel when the spare width is odd.
    EXPECT_LE(std::abs((l.buttons[0].left - 0) - (l.client.cx - l.buttons[2].right)), 1);
    EXPECT_EQ(l.buttons[0].top, M::edge + 52 + M::button_gap);
}

TEST(MessageBoxLayout, CaptionWidensTheBoxUpToFiveEighthsOfTheScreen) {
    const mb::BoxLayout wide = mb::lay_out(measures({20, 13}, 1, false, 300));
    EXPECT_EQ(wide.client.cx, 300 + M::caption_extra);
    const mb::BoxLayout huge = mb::lay_out(measures({20, 13}, 1, false, 5000));
    // The limit is for the whole window: 1024 * 5 / 8 = 640, less the frame of 8, leaves 632 for
    // the client area.
    EXPECT_EQ(huge.client.cx, 1024 * 5 / 8 - 8);
}

TEST(MessageBoxLayout, TextWrapsWithinFiveEighthsOfTheScreen) {
    const int plain = mb::text_wrap_width(1024, 8, false);
    const int with_icon = mb::text_wrap_width(1024, 8, true);
    EXPECT_EQ(plain, 1024 * 5 / 8 - 8 - 2 * M::edge);
    EXPECT_EQ(plain - with_icon, M::icon + M::icon_gap);
    // Text exactly as wide as the wrap width must fill the box to the limit and no further, which
    // ties text_wrap_width and lay_out together.
    const mb::BoxLayout l = mb::lay_out(measures({with_icon, 130}, 1, true));
    EXPECT_EQ(l.client.cx + 8, 1024 * 5 / 8);
    // 10 * 5 / 8 is 6, and taking off the frame already makes it negative; the result is held at
    // 1.
    EXPECT_EQ(mb::text_wrap_width(10, 8, true), 1);
}

TEST(MessageBoxText, ClipboardForm) {
    // A bare newline becomes a carriage return and newline, and the ampersand in the message
    // stays. Three spaces follow every button, the last one too.
    const std::string copied = mb::clipboard_text("Thread ID: 1a2b", "First line\nSecond & last", mb::buttons_of(MB_YESNOCANCEL));
    EXPECT_EQ(copied,
              "---------------------------\r\n"
              "Thread ID: 1a2b\r\n"
              "---------------------------\r\n"
              "First line\r\nSecond & last\r\n"
              "---------------------------\r\n"
              "Yes   No   Cancel   \r\n"
              "---------------------------\r\n");
    // A CR LF pair counts as one break and a lone CR as another, so the text has three lines.
    EXPECT_EQ(mb::clipboard_text("C", "a\r\nb\rc", mb::buttons_of(MB_OK)),
              "---------------------------\r\nC\r\n---------------------------\r\na\r\nb\r\nc\r\n"
              "---------------------------\r\nOK   \r\n---------------------------\r\n");
}
