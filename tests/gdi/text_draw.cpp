// The text calls drawing into real DCs: what is measured is what is drawn.
#include <platform/win32.h>
#include <platform/win32/gdi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Draws text with the Win32 text calls into in-memory bitmaps and reads the pixels back to check
// measuring, alignment, clipping, colours, bad arguments and threads. Canvas owns the DC, bitmap
// and font, and starts out white so that any other pixel counts as ink. Tests then either hold the
// ink's bounding box against a rectangle or compare all pixels with a second canvas drawn another
// way. Canvas reads through the same DC it draws with, so a moved origin or a clip region must be
// reset before reading.
constexpr COLORREF white = 0xFFFFFF, black = 0x000000;

// Starts inverted so that the first min/max step replaces every edge. If no pixel is found it
// stays inverted, and inside() then accepts it for any outer rectangle.
RECT ink_box_none() { return RECT{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN}; }
// Shared edges count as inside, which suits boxes whose right and bottom are exclusive.
bool inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// A top-down 32-bit DIB section in a memory DC with a chosen font.
class Canvas {
public:
    // A negative font height asks for the character height without internal leading, so -11 means
    // 11 pixels and the line cell may be taller. The metrics test relies on this default.
    Canvas(int width, int height, const char* face = "MS Sans Serif", LONG font_height = -11,
           LONG weight = FW_NORMAL, int bits = 32)
        : width_(width), height_(height) {
        dc_ = CreateCompatibleDC(nullptr);
        // BITMAPINFO itself declares room for one colour only; this struct has the same start but
        // holds the 256 entries an 8-bit bitmap needs.
        struct {
            BITMAPINFOHEADER header;
            RGBQUAD colours[256];
        } info{};
        info.header.biSize = sizeof(BITMAPINFOHEADER);
        info.header.biWidth = width;
        info.header.biHeight = -height;
        info.header.biPlanes = 1;
        info.header.biBitCount = static_cast<WORD>(bits);
        info.header.biCompression = BI_RGB;
        for (int i = 0; i < 256; ++i) {  // a grey ramp for the indexed depths
            // At 8 bits entry i is grey level i. At 1 bit only the first two entries count: 0
            // gives black and 1 * 255 gives white.
            const auto v = static_cast<BYTE>(bits == 8 ? i : i * 255);
            info.colours[i] = RGBQUAD{v, v, v, 0};
        }
        void* bits_ptr = nullptr;
        bitmap_ = CreateDIBSection(dc_, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                                   &bits_ptr, nullptr, 0);
        // The DC's original bitmap is kept, as the original font is below, so the destructor can
        // put both back.
        old_bitmap_ = SelectObject(dc_, bitmap_);
        LOGFONTA lf{};
        lf.lfHeight = font_height;
        lf.lfWeight = weight;
        // The copy stops one short of the array and the struct began zeroed, so a long face name
        // is cut but still terminated.
        std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
        font_ = CreateFontIndirectA(&lf);
        old_font_ = SelectObject(dc_, font_);
        // ink_box() treats white as empty by default, so the surface must be white before a test
        // draws.
        clear(white);
    }
    ~Canvas() {
        // Font and bitmap have to leave the DC before they are deleted, because GDI objects must
        // not be deleted while selected. The DC goes last.
        SelectObject(dc_, old_font_);
        SelectObject(dc_, old_bitmap_);
        DeleteObject(font_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    // A copy would hold the same handles and delete them a second time.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    bool ok() const { return dc_ && bitmap_ && font_; }

    void clear(COLORREF c) {
        HBRUSH brush = CreateSolidBrush(c);
        RECT all{0, 0, width_, height_};
        FillRect(dc_, &all, brush);
        DeleteObject(brush);
    }
    // Row by row from the top, so two canvases of equal size can be compared with a plain vector
    // comparison.
    std::vector<COLORREF> pixels() const {
        std::vector<COLORREF> out;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) out.push_back(GetPixel(dc_, x, y));
        return out;
    }
    // The smallest rectangle holding every pixel that is not `background`.
    RECT ink_box(COLORREF background = white) const {
        RECT box = ink_box_none();
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                if (GetPixel(dc_, x, y) == background) continue;
                // Right and bottom are one past the last ink pixel: a single pixel at (4, 7) gives
                // {4, 7, 5, 8}, which compares directly with a RECT passed to DrawText.
                box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                           std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
            }
        }
        return box;
    }
    TEXTMETRICA metrics() const {
        TEXTMETRICA tm{};
        GetTextMetricsA(dc_, &tm);
        return tm;
    }
    // The length is passed explicitly, and an ampersand counts as an ordinary character here,
    // unlike in DrawText.
    SIZE extent(const std::string& s) const {
        SIZE size{};
        GetTextExtentPoint32A(dc_, s.data(), static_cast<int>(s.size()), &size);
        return size;
    }

private:
    int width_, height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HFONT font_ = nullptr;
    HGDIOBJ old_bitmap_ = nullptr, old_font_ = nullptr;
};

struct MeasureCase {
    const char* text;
    UINT format;
    // Width offered to the measuring call; the calculated rectangle may come out narrower.
    int width;
};

class TextMeasureVsDraw : public ::testing::TestWithParam<MeasureCase> {};

// The calculated rectangle, used as the drawing rectangle the way a button centres its
// caption, holds all the ink: clipping to it removes nothing.
TEST_P(TextMeasureVsDraw, CalcRectBoundsTheInk) {
    const auto& c = GetParam();
    Canvas canvas(320, 200);
    ASSERT_TRUE(canvas.ok());
    RECT rect{10, 10, 10 + c.width, 190};
    // DT_CALCRECT draws nothing and rewrites rect, so the drawing below uses the calculated box
    // and not the original one. The top left corner must stay at 10, 10.
    const int height = DrawTextA(canvas.dc(), c.text, -1, &rect, c.format | DT_CALCRECT);
    EXPECT_EQ(height, rect.bottom - rect.top) << c.text;
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 10);

    SetBkMode(canvas.dc(), TRANSPARENT);
    // Without clipping, ink that strays outside the calculated box stays visible and the ink box
    // can catch it.
    EXPECT_EQ(DrawTextA(canvas.dc(), c.text, -1, &rect, c.format | DT_NOCLIP), height);
    const RECT ink = canvas.ink_box();
    EXPECT_TRUE(inside(ink, rect)) << c.text << ": ink " << ink.left << "," << ink.top << ","
                                   << ink.right << "," << ink.bottom << " rect " << rect.left
                                   << "," << rect.top << "," << rect.right << "," << rect.bottom;
    // Keeps the unclipped picture; redrawing with clipping on must reproduce it exactly, or the
    // rectangle was too small.
    const auto unclipped = canvas.pixels();
    canvas.clear(white);
    DrawTextA(canvas.dc(), c.text, -1, &rect, c.format);
    EXPECT_EQ(canvas.pixels(), unclipped) << c.text;
}

// Covers single lines, centring, wrapping, an explicit newline, right alignment and an ellipsis.
// The ampersands in the wrapping case are prefixes, so they must not take up width in either pass.
INSTANTIATE_TEST_SUITE_P(
    Text, TextMeasureVsDraw,
    ::testing::Values(MeasureCase{"Hello, world", DT_SINGLELINE, 300},
                      MeasureCase{"Quickly jumping gypsy", DT_SINGLELINE | DT_CENTER, 300},
                      MeasureCase{"Show the launch examples with their own worker threads",
                                  DT_WORDBREAK | DT_CENTER, 120},
                      MeasureCase{"Wrap&ping with a p&refix, then more words", DT_WORDBREAK, 90},
                      MeasureCase{"Two\nlines, the second longer", DT_RIGHT, 300},
                      MeasureCase{"Truncated with an ellipsis at the end", DT_SINGLELINE | DT_END_ELLIPSIS, 100}));

TEST(Text, WrappedLinesStackByTheLineHeight) {
    Canvas canvas(200, 200);
    const int line = canvas.metrics().tmHeight;
    const int word = canvas.extent("Alpha").cx;
    RECT rect{0, 0, word + 2, 200};  // one word per line
    // The returned height is whole line cells: with a 13-pixel cell, three lines give 39.
    EXPECT_EQ(DrawTextA(canvas.dc(), "Alpha Beta Gamma", -1, &rect, DT_WORDBREAK), 3 * line);
    // The fourth band must be blank, which catches an extra line or lines spaced too far apart.
    for (int band = 0; band < 4; ++band) {
        bool has_ink = false;
        for (int y = band * line; y < (band + 1) * line; ++y)
            for (int x = 0; x < 200; ++x) has_ink = has_ink || GetPixel(canvas.dc(), x, y) != white;
        EXPECT_EQ(has_ink, band < 3) << band;
    }
}

TEST(Text, CentredTextHasBalancedMargins) {
    for (const char* text : {"OK", "Cancel", "Launch a thread", "tandro_demo"}) {
        Canvas canvas(200, 40);
        RECT rect{0, 0, 200, 40};
        DrawTextA(canvas.dc(), text, -1, &rect, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        const RECT ink = canvas.ink_box();
        // Glyphs leave some blank space on either side within their advance, and an odd leftover
        // pixel cannot be split, so the margins may differ by up to 2.
        EXPECT_NEAR(ink.left - rect.left, rect.right - ink.right, 2) << text;
        const TEXTMETRICA tm = canvas.metrics();
        // With a 13-pixel cell this is (40 - 13) / 2 = 13, so the ink must lie in rows 13 to 25.
        const int cell_top = (40 - tm.tmHeight) / 2;
        EXPECT_GE(ink.top, cell_top) << text;
        EXPECT_LE(ink.bottom, cell_top + tm.tmHeight) << text;
    }
}

TEST(Text, PrefixUnderlinesOnlyItsLetter) {
    // The same word is drawn with and without the prefix, so any differing pixel belongs to the
    // underline.
    Canvas plain(120, 30), marked(120, 30);
    RECT rect{5, 5, 115, 25};
    DrawTextA(plain.dc(), "File", -1, &rect, DT_SINGLELINE);
    DrawTextA(marked.dc(), "&File", -1, &rect, DT_SINGLELINE);
    const int f_width = plain.extent("F").cx;
    const TEXTMETRICA tm = plain.metrics();
    int changed = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 120; ++x) {
            if (GetPixel(plain.dc(), x, y) == GetPixel(marked.dc(), x, y)) continue;
            ++changed;
            // The text starts at x = 5, so the underline must stay within the advance width of the
            // F.
            EXPECT_GE(x, 5);
            EXPECT_LT(x, 5 + f_width);
            EXPECT_GT(y, 5 + tm.tmAscent - 1);  // below the baseline
            EXPECT_LT(y, 5 + tm.tmHeight);
            EXPECT_EQ(GetPixel(marked.dc(), x, y), black);
        }
    }
    // Allows the line to be one pixel shorter than the advance.
    EXPECT_GE(changed, f_width - 1);  // a line under the whole letter

    // Under the second letter instead.
    Canvas second(120, 30);
    DrawTextA(second.dc(), "F&ile", -1, &rect, DT_SINGLELINE);
    // Collects the columns where the two pictures differ; top and bottom stay 0 because only the
    // horizontal span is checked.
    const RECT under = [&] {
        RECT box = ink_box_none();
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 120; ++x)
                if (GetPixel(plain.dc(), x, y) != GetPixel(second.dc(), x, y))
                    box = RECT{std::min<LONG>(box.left, x), 0, std::max<LONG>(box.right, x + 1), 0};
        return box;
    }();
    // The line must start where the F's advance ends and stop where the i's advance ends, so it
    // covers the full advance of its letter.
    EXPECT_EQ(under.left, 5 + f_width);
    EXPECT_EQ(under.right, 5 + plain.extent("Fi").cx);
}

TEST(Text, DoubleAmpersandIsALiteralOne) {
    Canvas prefixed(120, 30), literal(120, 30);
    RECT rect{2, 2, 118, 28};
    // DT_NOPREFIX keeps the single ampersand literal on the second canvas, giving a reference
    // picture for the doubled one.
    EXPECT_EQ(DrawTextA(prefixed.dc(), "R&&D", -1, &rect, DT_SINGLELINE),
              DrawTextA(literal.dc(), "R&D", -1, &rect, DT_SINGLELINE | DT_NOPREFIX));
    EXPECT_EQ(prefixed.pixels(), literal.pixels());
    // Measuring rewrites its rectangle, so it works on a copy. Only three characters may be
    // counted: R, one ampersand and D.
    RECT calc = rect;
    DrawTextA(prefixed.dc(), "R&&D", -1, &calc, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(calc.right - calc.left, prefixed.extent("R&D").cx);
}

TEST(Text, EllipsisDrawsTheCutTextInsideTheBox) {
    Canvas canvas(300, 30), expected(300, 30);
    const std::string text = "A caption far too long for its button";
    RECT rect{0, 0, 90, 30};
    // DT_NOCLIP makes sure the text fits because it was shortened, not because the clip hid the
    // rest.
    DrawTextA(canvas.dc(), text.c_str(), -1, &rect, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
    EXPECT_LE(canvas.ink_box().right, 90);
    // Finds the longest beginning that still fits in 90 pixels together with its three dots, by
    // dropping one character at a time from the full text.
    std::size_t keep = text.size();
    while (keep > 0 && expected.extent(text.substr(0, keep) + "...").cx > 90) --keep;
    ASSERT_GT(keep, 0u);
    // The reference text is already cut by hand, so it gets the full canvas width and no ellipsis
    // flag.
    RECT wide{0, 0, 300, 30};
    const std::string cut = text.substr(0, keep) + "...";
    DrawTextA(expected.dc(), cut.c_str(), -1, &wide, DT_SINGLELINE);
    EXPECT_EQ(canvas.pixels(), expected.pixels()) << cut;
}

TEST(Text, ClipsToTheRectangleUnlessAskedNotTo) {
    Canvas canvas(200, 40);
    RECT rect{10, 10, 40, 20};  // shorter and narrower than the text
    // Format 0 leaves clipping on; the second drawing differs only in DT_NOCLIP and must spill out
    // of the same 30 by 10 box.
    DrawTextA(canvas.dc(), "Clipped text", -1, &rect, 0);
    EXPECT_TRUE(inside(canvas.ink_box(), rect));
    canvas.clear(white);
    DrawTextA(canvas.dc(), "Clipped text", -1, &rect, DT_NOCLIP);
    EXPECT_FALSE(inside(canvas.ink_box(), rect));
}

// Window DCs reach text through the viewport origin and the clip region.
TEST(Text, FollowsTheDcOriginAndClipRegion) {
    Canvas moved(200, 40), plain(200, 40);
    SetViewportOrgEx(moved.dc(), 7, 3, nullptr);
    // shifted is rect moved by the viewport origin: 0 + 7 = 7, 150 + 7 = 157 and 30 + 3 = 33. Both
    // drawings must therefore land on the same pixels.
    RECT rect{0, 0, 150, 30}, shifted{7, 3, 157, 33};
    DrawTextA(moved.dc(), "Origin &test", -1, &rect, DT_SINGLELINE | DT_CENTER);
    DrawTextA(plain.dc(), "Origin &test", -1, &shifted, DT_SINGLELINE | DT_CENTER);
    SetViewportOrgEx(moved.dc(), 0, 0, nullptr);  // the canvas reads pixels through the DC
    EXPECT_EQ(moved.pixels(), plain.pixels());

    plain.clear(white);
    // DT_NOCLIP only turns off clipping to the text rectangle; the DC's own clip region must still
    // cut at x = 40.
    IntersectClipRect(plain.dc(), 0, 0, 40, 40);
    DrawTextA(plain.dc(), "Origin &test", -1, &shifted, DT_SINGLELINE | DT_NOCLIP);
    // GetPixel returns CLR_INVALID outside the clip region, which ink_box() would count as ink, so
    // the region is removed first.
    SelectClipRgn(plain.dc(), nullptr);
    const RECT ink = plain.ink_box();
    EXPECT_LE(ink.right, 40);
    // The lower bound shows that text was drawn up to near the edge and not dropped altogether.
    EXPECT_GT(ink.right, 30);
}

TEST(Text, BackgroundModeDecidesWhetherTheCellIsFilled) {
    Canvas canvas(200, 40);
    // COLORREF keeps red in the low byte, so bk is blue and ink is red.
    const COLORREF page = 0x00C0C0C0, bk = 0x00FF0000, ink = 0x000000FF;
    const SIZE size = canvas.extent("Mill");
    for (int mode : {OPAQUE, TRANSPARENT}) {
        canvas.clear(page);
        SetBkMode(canvas.dc(), mode);
        SetBkColor(canvas.dc(), bk);
        SetTextColor(canvas.dc(), ink);
        ASSERT_TRUE(TextOutA(canvas.dc(), 20, 10, "Mill", 4));
        const COLORREF behind = mode == OPAQUE ? bk : page;
        bool saw_ink = false;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 200; ++x) {
                // The cell starts at the TextOut position and is as large as the measured extent,
                // right and bottom exclusive.
                const bool in_cell = x >= 20 && x < 20 + size.cx && y >= 10 && y < 10 + size.cy;
                const COLORREF p = GetPixel(canvas.dc(), x, y);
                // Neither the glyphs nor the background fill may touch a pixel outside the
                // measured cell, in both modes.
                if (!in_cell) {
                    ASSERT_EQ(p, page) << x << "," << y;
                } else if (p != behind) {
                    saw_ink = true;
                    // A blend of red text over the blue cell: no green, no stray colour.
                    if (mode == OPAQUE) {
                        EXPECT_EQ(p & 0x00FF00, 0u) << x << "," << y;
                    }
                }
                // Also accepts a pixel in the exact text colour; blended edge pixels were counted
                // above.
                saw_ink = saw_ink || p == ink;
            }
        }
        EXPECT_TRUE(saw_ink) << mode;
        EXPECT_EQ(GetPixel(canvas.dc(), 20, 10), behind);  // a cell corner holds no ink
    }
}

TEST(Text, IndexedAndMonochromeSurfacesGetCrispTwoColourText) {
    for (int bits : {1, 8}) {
        Canvas canvas(160, 30, "Tahoma", -11, FW_NORMAL, bits);
        ASSERT_TRUE(canvas.ok()) << bits;
        SetTextColor(canvas.dc(), black);
        RECT rect{0, 0, 160, 30};
        DrawTextA(canvas.dc(), "Smooth grey edges?", -1, &rect, DT_SINGLELINE | DT_VCENTER);
        int ink = 0;
        for (COLORREF p : canvas.pixels()) {
            // The 8-bit palette holds every grey level, so smoothed edges could be stored there
            // and would show up here as a third colour.
            EXPECT_TRUE(p == black || p == white) << bits << ": " << std::hex << p;
            ink += p == black;
        }
        // Guards against a blank canvas, which would pass the two-colour check.
        EXPECT_GT(ink, 60) << bits;
    }
}

TEST(Text, MonochromeBitmapGetsTheTextColoursNearestLevel) {
    HDC dc = CreateCompatibleDC(nullptr);
    // Made with CreateBitmap instead of a DIB section, so this bitmap has no colour table of its
    // own.
    HBITMAP mono = CreateBitmap(120, 20, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(dc, mono);
    // CreateBitmap was given no initial bits, so the contents are undefined until this fill.
    PatBlt(dc, 0, 0, 120, 20, WHITENESS);
    // A stock font is not deleted afterwards, so only the bitmap and the DC need cleaning up.
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, 0x00202020);  // dark grey: black on a monochrome bitmap
    ASSERT_TRUE(TextOutA(dc, 2, 2, "Mask text", 9));
    int ink = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 120; ++x) ink += GetPixel(dc, x, y) == black;
    EXPECT_GT(ink, 40);
    SelectObject(dc, old);
    DeleteObject(mono);
    DeleteDC(dc);
}

TEST(Text, ExtentsAndMetricsComeFromTheFace) {
    Canvas canvas(10, 10);
    const TEXTMETRICA tm = canvas.metrics();
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    // The requested height of 11 leaves out internal leading, so the rest of the cell is the
    // leading: a 13-pixel cell gives 2.
    EXPECT_EQ(tm.tmInternalLeading, tm.tmHeight - 11);
    EXPECT_EQ(tm.tmWeight, FW_NORMAL);
    EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_TRUETYPE);
    EXPECT_TRUE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH);  // set means variable pitch
    // No kerning: extents add up, and the height is the cell's.
    const SIZE ab = canvas.extent("AVAV"), a = canvas.extent("AV");
    EXPECT_EQ(ab.cx, 2 * a.cx);
    EXPECT_EQ(ab.cy, tm.tmHeight);
    EXPECT_EQ(canvas.extent("").cx, 0);
    // A multi-byte character measures as one character, not as its bytes.
    EXPECT_EQ(canvas.extent("\xC3\xA9").cx, canvas.extent("e").cx);
}

TEST(Text, DialogFontGivesThePlatformsBaseUnits) {
    Canvas canvas(10, 10);
    const TEXTMETRICA tm = canvas.metrics();
    const SIZE letters = canvas.extent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The numbers below hold only for one face at this size, so the width of W and the cell height
    // serve as its fingerprint and other faces skip the test.
    if (canvas.extent("W").cx != 10 || tm.tmHeight != 13)
        GTEST_SKIP() << "the installed face is not Liberation Sans";
    // Averages the 52 letters with rounding: dividing by 26 gives twice the average, and adding 1
    // before halving rounds it. A total of 300 gives 11, then (11 + 1) / 2 = 6; totals from 286 to
    // 337 all give 6.
    EXPECT_EQ((letters.cx / 26 + 1) / 2, 6);
    EXPECT_EQ(tm.tmHeight, 13);
}

TEST(Text, ExtTextOutSpacingAndOpaqueRectangle) {
    Canvas canvas(200, 30), spaced(200, 30);
    // Each entry is the distance to the next character's start, so the letters begin at 0, 20 and
    // 40, matching the separate TextOut calls below.
    const INT dx[] = {20, 20, 20};
    ASSERT_TRUE(ExtTextOutA(spaced.dc(), 0, 0, 0, nullptr, "iii", 3, dx));
    SetBkMode(canvas.dc(), TRANSPARENT);
    for (int i = 0; i < 3; ++i) TextOutA(canvas.dc(), 20 * i, 0, "i", 1);
    EXPECT_EQ(spaced.pixels(), canvas.pixels());

    // The FillSolidRect idiom: an opaque rectangle and no text at all.
    SetBkColor(canvas.dc(), 0x00123456);
    RECT rect{5, 5, 15, 10};
    // Null text is accepted because the count is 0; with a count of 4 the same null is an error in
    // the bad-argument test.
    ASSERT_TRUE(ExtTextOutA(canvas.dc(), 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr));
    EXPECT_EQ(GetPixel(canvas.dc(), 5, 5), 0x00123456u);
    EXPECT_EQ(GetPixel(canvas.dc(), 14, 9), 0x00123456u);
    // The right edge is exclusive: column 14 is filled and column 15 is not.
    EXPECT_NE(GetPixel(canvas.dc(), 15, 9), 0x00123456u);

    // Clipped to the rectangle.
    canvas.clear(white);
    RECT clip{0, 0, 6, 30};
    // The canvas is still in transparent mode, so only letter pixels could cross the 6-pixel
    // limit.
    ExtTextOutA(canvas.dc(), 0, 0, ETO_CLIPPED, &clip, "WWW", 3, nullptr);
    EXPECT_TRUE(inside(canvas.ink_box(), clip));
}

TEST(Text, BadArgumentsFailCleanly) {
    Canvas canvas(20, 20);
    HDC dc = canvas.dc();
    // A non-null value that did not come from any create call here; it must fail with the same
    // error as a null DC.
    HDC bogus = reinterpret_cast<HDC>(static_cast<std::uintptr_t>(0x7777));
    RECT rect{0, 0, 20, 20};
    SIZE size{};
    TEXTMETRICA tm{};
    // Pairs a call that must fail with the error it must leave. The lambdas hold references to the
    // locals above, so they can only run inside this test.
    struct BadCall {
        const char* name;
        std::function<bool()> failed;
        DWORD error;
    };
    const BadCall calls[] = {
        {"DrawText bad dc", [&] { return DrawTextA(bogus, "x", -1, &rect, 0) == 0; }, ERROR_INVALID_HANDLE},
        {"DrawText no rect", [&] { return DrawTextA(dc, "x", -1, nullptr, 0) == 0; }, ERROR_INVALID_PARAMETER},
        {"DrawText no text", [&] { return DrawTextA(dc, nullptr, 3, &rect, 0) == 0; }, ERROR_INVALID_PARAMETER},
        {"TextOut length", [&] { return !TextOutA(dc, 0, 0, "x", -2); }, ERROR_INVALID_PARAMETER},
        {"TextOut no dc", [&] { return !TextOutA(nullptr, 0, 0, "x", 1); }, ERROR_INVALID_HANDLE},
        {"extent no size", [&] { return !GetTextExtentPoint32A(dc, "x", 1, nullptr); }, ERROR_INVALID_PARAMETER},
        {"metrics bad dc", [&] { return !GetTextMetricsA(bogus, &tm); }, ERROR_INVALID_HANDLE},
        {"metrics no buffer", [&] { return !GetTextMetricsA(dc, nullptr); }, ERROR_INVALID_PARAMETER},
        {"ExtTextOut no text", [&] { return !ExtTextOutA(dc, 0, 0, 0, nullptr, nullptr, 4, nullptr); },
         ERROR_INVALID_PARAMETER},
    };
    for (const BadCall& c : calls) {
        // Clears the code left by the previous entry; several neighbours expect the same error, so
        // a stale one could pass unnoticed.
        SetLastError(0);
        EXPECT_TRUE(c.failed()) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
    // Coordinates at the ends of the range draw nothing visible and overflow nothing.
    RECT huge{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    EXPECT_GT(DrawTextA(dc, "far &away words", -1, &huge, DT_WORDBREAK | DT_CENTER), 0);
    EXPECT_GT(DrawTextA(dc, "far away", -1, &huge, DT_CALCRECT | DT_VCENTER | DT_SINGLELINE), 0);
    EXPECT_TRUE(TextOutA(dc, INT32_MAX, INT32_MIN, "edge", 4));
    // Adding up these advances leaves the 32-bit range at the second entry, yet the call must
    // still succeed.
    const INT wild[] = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MAX};
    EXPECT_TRUE(ExtTextOutA(dc, INT32_MAX, 0, ETO_OPAQUE | ETO_CLIPPED, &huge, "wide", 4, wild));
    // Malformed UTF-8 is drawn as replacement characters, never read past its end.
    EXPECT_GT(DrawTextA(dc, "\xE2\x82", 2, &rect, 0), 0);
    EXPECT_TRUE(GetTextExtentPoint32A(dc, "\xFF\xC3", 2, &size));
    EXPECT_GT(size.cx, 0);
}

TEST(Text, ThreadsDrawingAtOnceGetTheSamePicture) {
    // Each call builds its own canvas and writes only to its own output, so whatever the threads
    // share lies below the text calls.
    const auto draw = [](std::vector<COLORREF>& out, LONG height) {
        Canvas canvas(240, 60, "Tahoma", height, FW_BOLD);
        RECT rect{0, 0, 240, 60};
        DrawTextA(canvas.dc(), "Concurrent &drawing with many glyphs \xC3\xA9\xC3\xA8", -1, &rect,
                  DT_WORDBREAK | DT_CENTER);
        out = canvas.pixels();
    };
    // Sized before the threads start, so the vector never moves while they hold references to its
    // elements.
    std::vector<std::vector<COLORREF>> results(6);
    std::vector<std::thread> threads;
    // The index is captured by value because the loop changes it while earlier threads may still
    // be starting.
    for (std::size_t i = 0; i < results.size(); ++i)
        threads.emplace_back([&, i] { draw(results[i], -15); });
    // All threads must finish before the results are read and before the reference picture is
    // drawn with nothing else running.
    for (auto& t : threads) t.join();
    std::vector<COLORREF> quiet;
    draw(quiet, -15);
    for (const auto& r : results) EXPECT_EQ(r, quiet);
}

} // namespace
