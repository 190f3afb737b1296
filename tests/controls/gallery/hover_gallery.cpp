// Draws the hover button in each of its states on the headless screen and saves the picture:
// one row per look (flat, 3-D, bitmaps and generated normal images, alignments, transparent
// over a patterned parent), one button per state.
#include <controls/HoverButton.h>

#include <platform/afx.h>
#include <platform/testing.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "../res/resource.h"

namespace {

constexpr int kMargin = 8;
constexpr int kLabelWidth = 92;
constexpr int kCellWidth = 104;
constexpr int kColumns = 7;
constexpr COLORREF kPatternA = RGB(70, 120, 200);
constexpr COLORREF kPatternB = RGB(240, 200, 80);

// A button that paints a fixed state: the mouse over it, pressed or focused, as a person
// would see it at that moment.
class GalleryButton : public CHoverButton {
public:
    BOOL m_bShowHot = FALSE;
    UINT m_nShowState = 0;  // ODS_SELECTED, ODS_FOCUS

    // Works on a copy of the struct, so the caller's item state stays as it was. The shown state
    // is only added to the real one, so a disabled cell still arrives here as disabled. m_bHover
    // is overwritten on each paint, and only a flat button can show hot: the Hot cell of the 3-D
    // row is drawn with hover off.
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override {
        DRAWITEMSTRUCT dis = *lpDIS;
        dis.itemState |= m_nShowState;
        m_bHover = m_bShowHot && m_bFlat;
        CHoverButton::DrawItem(&dis);
    }
    // Check-box mode has to come first, because SetChecked changes nothing on a plain push button.
    void MarkChecked() {
        m_bCheckBox = TRUE;
        SetChecked(TRUE, FALSE);
    }
};

// The board: the button face, with a patterned band under the transparent row.
class Board : public CWnd {
public:
    CRect m_rcPattern;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC) {
        CRect rc;
        GetClientRect(&rc);
        pDC->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
        // Squares of 6 pixels in a checkerboard: the offsets from the band's corner are multiples
        // of 6, so their sum over 6 is column plus row. Offset (0, 0) gives 0, even, kPatternB;
        // offset (6, 0) gives 1, odd, kPatternA.
        for (int y = m_rcPattern.top; y < m_rcPattern.bottom; y += 6)
            for (int x = m_rcPattern.left; x < m_rcPattern.right; x += 6)
                pDC->FillSolidRect(x, y, 6, 6, ((x - m_rcPattern.left + y - m_rcPattern.top) / 6) % 2 ? kPatternA : kPatternB);
        // TRUE reports the background as erased, so nothing is painted over the pattern
        // afterwards.
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Board, CWnd)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

struct Cell {
    const char* text;
    std::function<void(GalleryButton&)> setup;
};

using Row = std::vector<Cell>;

const auto kIcon = [](GalleryButton& b) { b.SetIconPair(IDI_SQUARE22, 0); };

void Hot(GalleryButton& b) { b.m_bShowHot = TRUE; }
void Pressed(GalleryButton& b) { b.m_nShowState |= ODS_SELECTED; }
void Focused(GalleryButton& b) {
    b.m_nShowState |= ODS_FOCUS;
    b.SetFlatFocusRect(TRUE, FALSE);
}

// The seven states of one look; `look` sets the look, then each state adds its own part.
Row States(const std::function<void(GalleryButton&)>& look) {
    // Captures by value, because the returned function is stored in a Cell and runs in main, long
    // after States has returned. The look runs first so that a state can build on it.
    const auto with = [look](std::function<void(GalleryButton&)> state) {
        return [look, state](GalleryButton& b) {
            look(b);
            state(b);
        };
    };
    return {
        {"Normal", with([](GalleryButton&) {})},
        {"Hot", with(Hot)},
        {"Pressed", with(Pressed)},
        {"Focused", with(Focused)},
        {"Default", with([](GalleryButton& b) { b.SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, FALSE); })},
        {"Checked", with([](GalleryButton& b) { b.MarkChecked(); })},
        {"Disabled", with([](GalleryButton& b) { b.EnableWindow(FALSE); })},
    };
}

// A row holds at most kColumns cells; a longer one would run past the right edge of the board.
struct Section {
    const char* label;
    int height;
    Row cells;
};

std::vector<Section> Sections() {
    const auto flat = [](GalleryButton& b) { kIcon(b); };
    // Differs from the flat look only by switching flat off, as these buttons start out flat.
    const auto raised = [](GalleryButton& b) {
        kIcon(b);
        b.SetFlatLook(FALSE, FALSE);
    };
    const auto bitmap = [](GalleryButton& b) { b.SetBitmapPair(IDB_PICTURE, RGB(255, 0, 255), 0, 0); };
    const auto grey = [](GalleryButton& b) { b.SetIconPair(IDI_SQUARE22, static_cast<UINT>(HB_AUTO_GRAY)); };
    const auto dark = [](GalleryButton& b) { b.SetIconPair(IDI_SQUARE22, static_cast<UINT>(HB_AUTO_DARK)); };
    const auto align = [](BYTE nAlign) {
        return [nAlign](GalleryButton& b) {
            b.SetIconPair(IDI_SQUARE22, 0);
            b.SetImageAlign(nAlign, FALSE);
        };
    };
    const auto transparent = [](GalleryButton& b) {
        b.SetIconPair(IDI_SQUARE22, 0);
        b.UseParentBackground(FALSE);
    };
    // The transparent section must stay last: main places the patterned band from sections.back().
    // The cells with empty text show the image alone.
    return {
        {"Flat, icon", 36, States(flat)},
        {"3-D, icon", 36, States(raised)},
        {"Bitmap", 36, States(bitmap)},
        {"Generated", 36,
         {{"Grey", grey},
          {"Grey, hot", [grey](GalleryButton& b) { grey(b); Hot(b); }},
          {"Dark", dark},
          {"Dark, hot", [dark](GalleryButton& b) { dark(b); Hot(b); }}}},
        {"Alignment", 60,
         {{"Left", align(HB_IMAGE_LEFT)},
          {"Top", align(HB_IMAGE_TOP)},
          {"Right", align(HB_IMAGE_RIGHT)},
          {"Corner (3)", align(3)},
          {"", align(HB_IMAGE_LEFT)},
          {"Wrapped text beside it", align(HB_IMAGE_LEFT)}}},
        {"Transparent", 36,
         {{"Normal", transparent},
          {"Hot", [transparent](GalleryButton& b) { transparent(b); Hot(b); }},
          {"Pressed", [transparent](GalleryButton& b) { transparent(b); Pressed(b); }},
          {"", transparent}}},
    };
}

} // namespace

int main(int argc, char** argv) {
    // Set before the screen is constructed, and with overwrite on, so a value already in the
    // environment does not win.
    setenv("TANDRO_BACKEND", "headless", 1);
    const char* path = argc > 1 ? argv[1] : "hover-button-gallery.png";
    platform::testing::Screen screen;

    const std::vector<Section> sections = Sections();
    // One margin on top and one under each row: 8 + five rows of 36 + one of 60 + 6 * 8 = 296.
    int height = kMargin;
    for (const Section& s : sections) height += s.height + kMargin;
    const int width = kMargin + kLabelWidth + kColumns * kCellWidth;

    Board board;
    if (!board.CreateEx(0, nullptr, "Hover buttons", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr)) {
        std::fprintf(stderr, "hover_gallery: no window\n");
        return 1;
    }
    // The band starts one margin above the last row and runs to the bottom edge: 296 - 36 - 16 =
    // 244, while the row itself covers 252 to 288.
    const int yPattern = height - sections.back().height - 2 * kMargin;
    board.m_rcPattern = CRect(kLabelWidth, yPattern, width, height);

    CFont font;
    font.CreatePointFont(80, "MS Sans Serif");
    // Held by pointer because the framework maps each window handle to its object's address, which
    // must not move when the vector grows. Declared after the font and the board, so the controls
    // are destroyed before either.
    std::vector<std::unique_ptr<CStatic>> labels;
    std::vector<std::unique_ptr<GalleryButton>> buttons;
    int y = kMargin;
    UINT nID = 100;
    for (const Section& s : sections) {
        auto label = std::make_unique<CStatic>();
        label->Create(s.label, WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(kMargin, y + s.height / 2 - 7, kLabelWidth, y + s.height),
                      &board);
        label->SetFont(&font, FALSE);
        labels.push_back(std::move(label));
        int x = kLabelWidth;
        for (const Cell& cell : s.cells) {
            auto button = std::make_unique<GalleryButton>();
            // Each button is 6 pixels narrower than its cell, which leaves the gap between
            // columns. The window must exist before the setup runs, since some setups send it
            // messages or disable it.
            button->Create(cell.text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(x, y, x + kCellWidth - 6, y + s.height),
                           &board, nID++);
            button->SetFont(&font, FALSE);
            cell.setup(*button);
            button->Invalidate();
            buttons.push_back(std::move(button));
            x += kCellWidth;
        }
        y += s.height + kMargin;
    }
    // Parks the mouse outside the board, so no button gets a real hover, then lets the pending
    // paints finish before the picture is taken.
    screen.mouse().move_to(POINT{width + 50, height + 50});
    screen.pump();
    if (!platform::testing::Window(board.GetSafeHwnd()).screenshot(path)) {
        std::fprintf(stderr, "hover_gallery: cannot write %s\n", path);
        return 1;
    }
    std::printf("%s\n", path);
    return 0;
}
