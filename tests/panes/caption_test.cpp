// Texture buttons and pane captions on the screen, driven by a person's mouse and keyboard:
// which texture is shown where, the rebuilt texture after a resize, and what a click does.
#include "backend/wave_image.h"
#include "panes/res/texture_ids.h"
#include "panes/texture_fixture.h"
#include "support/temp_file.h"

namespace texture_test {
namespace {

constexpr RECT kCaption{20, 20, 220, 50};

// Points well inside the face, away from the border and the focus rectangle.
std::vector<POINT> inner_points() {
    std::vector<POINT> out;
    for (int x = 6; x < 194; x += 17)
        for (int y = 5; y < 25; y += 6) out.push_back({x, y});
    return out;
}

// How many inner points show `dib` moved by (dx, dy).
int shown(const Window& w, const CDibSection& dib, int dx, int dy) {
    int n = 0;
    for (POINT p : inner_points()) n += w.pixel(p.x, p.y) == colour_at(dib, p.x - dx, p.y - dy);
    return n;
}

class CaptionTest : public TextureTest {
protected:
    // A caption laid out at kCaption with its texture built, the mouse away from it.
    CCaptionProbe* caption() {
        CCaptionProbe* c = make<CCaptionProbe>(kCaption);
        c->GenerateTexture(1, 8, 10, 0, 0);
        c->Invalidate();
        screen.mouse().move_to({600, 600});
        screen.pump();
        return c;
    }
    const int all = static_cast<int>(inner_points().size());
};

TEST_F(CaptionTest, FaceShowsTheNormalTextureThenTheHoverOneWhileHot) {
    CCaptionProbe* c = caption();
    const Window w(c->m_hWnd);
    EXPECT_EQ(shown(w, c->m_dibNormal, 0, 0), all);

    screen.mouse().move_to(w.to_screen({100, 15}));
    ASSERT_TRUE(c->m_bHover);
    EXPECT_EQ(shown(w, c->m_dibHover, 0, 0), all);

    // Pressed while hot: the lighter texture one pixel right and down.
    screen.mouse().press();
    EXPECT_EQ(shown(w, c->m_dibHover, 1, 1), all);
    EXPECT_LT(shown(w, c->m_dibHover, 0, 0), all / 2);
    screen.mouse().release();
}

TEST_F(CaptionTest, KeyboardPressShowsTheNormalTextureInPlace) {
    CCaptionProbe* c = caption();
    const Window w(c->m_hWnd);
    c->SetFocus();
    screen.keyboard().press(VK_SPACE);
    screen.pump();
    EXPECT_TRUE(SendMessageA(c->m_hWnd, BM_GETSTATE, 0, 0) & BST_PUSHED);
    EXPECT_EQ(shown(w, c->m_dibNormal, 0, 0), all);
    screen.keyboard().release(VK_SPACE);
    EXPECT_EQ(log.caption_clicks.size(), 1u);
}

TEST_F(CaptionTest, EveryResizeRebuildsTheTextureAtTheNewSizeWithNewGrain) {
    CCaptionProbe* c = make<CCaptionProbe>(kCaption);
    resize(c, 300, 30);
    EXPECT_EQ(c->m_dibNormal.GetWidth(), 300);
    resize(c, 200, 24);
    const std::vector<BYTE> first = pixels_of(c->m_dibNormal);
    resize(c, 300, 30);
    resize(c, 200, 24);
    EXPECT_EQ(c->m_dibNormal.GetWidth(), 200);
    EXPECT_EQ(c->m_dibNormal.GetHeight(), 24);
    EXPECT_EQ(c->m_dibHover.GetHeight(), 24);
    const std::vector<BYTE> second = pixels_of(c->m_dibNormal);
    ASSERT_EQ(first.size(), second.size());
    EXPECT_NE(first, second);
}

// As the main dialog makes them: empty, hidden, then initialised before any layout.
TEST_F(CaptionTest, ZeroSizedCaptionHasEmptyTexturesAndPaintsWithoutThem) {
    CCaptionProbe* c = make<CCaptionProbe>({10, 10, 10, 10}, "Pane", WS_CHILD);
    c->InitCaption(IDI_CAPTION_TEST);
    EXPECT_EQ(c->m_dibNormal.GetBits(), nullptr);
    EXPECT_EQ(c->m_dibHover.GetBits(), nullptr);
    c->ShowWindow(SW_SHOW);
    screen.pump();
    c->SendMessage(WM_PAINT);
    EXPECT_TRUE(IsWindow(c->m_hWnd));

    // The first real size gives the texture and shows the icon on it.
    resize(c, 200, 30);
    screen.pump();
    EXPECT_EQ(c->m_dibNormal.GetWidth(), 200);
    EXPECT_GT(Window(c->m_hWnd).picture().count(RGB(255, 0, 0)), 0u);
}

// A short click sound as a file of its own.
test_support::TempFile click_wave() {
    return test_support::TempFile("caption_click", ".wav", backend_tests::wave(8));
}

// The only effect of a click is one message to the parent, with the caption's handle; the
// hover button's click sound, link and drop menu stay silent, and the parent gets no BN_CLICKED.
TEST_F(CaptionTest, ClickSendsOneCaptionMessageAndNothingElse) {
    const test_support::TempFile wave = click_wave();
    CCaptionProbe* c = caption();
    CCaptionProbe* other = make<CCaptionProbe>({20, 60, 220, 90}, "", WS_CHILD | WS_VISIBLE, 2);
    c->SetSound(wave.path(), nullptr, TRUE, FALSE);
    c->SetLink("https://example.org/pane");
    c->SetDropMenu(IDR_CAPTION_MENU, parent, FALSE);

    screen.mouse().click_at(Window(c->m_hWnd).to_screen({100, 15}));
    ASSERT_EQ(log.caption_clicks.size(), 1u);
    EXPECT_EQ(log.caption_clicks[0], reinterpret_cast<WPARAM>(c->m_hWnd));
    EXPECT_EQ(log.caption_lparams[0], 0);
    EXPECT_EQ(log.bn_clicked, 0);
    EXPECT_TRUE(screen.sounds().empty());
    EXPECT_TRUE(screen.links().empty());
    EXPECT_FALSE(screen.find({.class_name = "#32768", .visible_only = true}));

    screen.mouse().click_at(Window(other->m_hWnd).to_screen({100, 15}));
    ASSERT_EQ(log.caption_clicks.size(), 2u);
    EXPECT_EQ(log.caption_clicks[1], reinterpret_cast<WPARAM>(other->m_hWnd));
}

// The same set-up on a plain hover button does play, open and notify: the silence above is
// the caption's.
TEST_F(CaptionTest, PlainHoverButtonRunsItsClickActions) {
    const test_support::TempFile wave = click_wave();
    CHoverButton* button = make<CHoverButton>(kCaption);
    button->SetSound(wave.path(), nullptr, TRUE, FALSE);
    button->SetLink("https://example.org/pane");
    screen.mouse().click_at(Window(button->m_hWnd).to_screen({100, 15}));
    EXPECT_EQ(screen.sounds().size(), 1u);
    EXPECT_EQ(screen.links().size(), 1u);
    EXPECT_EQ(log.bn_clicked, 1);
    EXPECT_TRUE(log.caption_clicks.empty());
}

} // namespace
} // namespace texture_test
