// Drives the Win32-style surface with bad handles and values: the input is a sequence of
// operations over a small pool of handles (live ones this input made, destroyed ones, handles
// of the wrong kind and made-up values). Every call must fail cleanly or do its job; each input
// destroys all it made, so nothing leaks from one input to the next.
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include <platform/win32.h>

#include "byte_reader.h"

namespace {

// Turns raw input bytes into the sorts of argument the calls take. A helper spends one byte on
// choosing a range and, for the wider ranges, further bytes on the value itself. Once the input
// has run out the reads give 0, so value() settles on -16, extent() on {-8, -8} and bits() on 0.
class Bytes : public ByteReader {
public:
    using ByteReader::ByteReader;

    // A coordinate or size: mostly small, sometimes one of the values that break arithmetic.
    int value() {
        // 46341 is the smallest integer whose square, 2147488281, no longer fits a signed 32-bit
        // int. INT_MIN has no positive counterpart, so negating it overflows.
        static constexpr int odd[] = {0,       1,        -1,       2,       -2,         7,
                                      8,       31,       32,       33,      255,        1000,
                                      -1000,   32767,    -32768,   65536,   100000,     1 << 20,
                                      1 << 30, INT_MAX,  INT_MIN,  INT_MAX - 1, INT_MIN + 1, 46341};
        const std::uint8_t b = u8();
        // Three quarters of the byte values land here and give -16 to 79: byte 100 gives 100 % 96
        // - 16 = -12.
        if (b < 192) return static_cast<int>(b % 96) - 16;
        // The bytes 192 to 247 reach all 24 entries at least twice: byte 211 gives 211 % 24 = 19,
        // which is INT_MAX. The eight values above that read four more bytes and can give any int.
        if (b < 248) return odd[b % std::size(odd)];
        return static_cast<int>(u32());
    }
    // A window's width and height: modest, or one of them far out of range. Windows are kept
    // within 32767 pixels a side; two such sides would be a legal window whose pixels only
    // cost gigabytes.
    std::pair<int, int> extent() {
        static constexpr int far[] = {INT_MAX, INT_MIN, -1, 100000, 32767, 1 << 20, 65536};
        const int a = static_cast<int>(u8() % 160) - 8, b = static_cast<int>(u8() % 160) - 8;
        // Below 232 both sides stay between -8 and 151. Above that the low bit decides which side
        // goes far: k = 233 is odd, and 233 % 7 = 2 makes the width -1; k = 232 is even, and 232 %
        // 7 = 1 makes the height INT_MIN. At most one side is taken from the table.
        const std::uint8_t k = u8();
        if (k < 232) return {a, b};
        return (k & 1) ? std::pair{far[k % std::size(far)], b} : std::pair{a, far[k % std::size(far)]};
    }
    // Half the byte values stand for themselves, which keeps small flags, ids and indexes likely.
    // The next quarter reads 16 bits and the last quarter 32.
    std::uint32_t bits() {
        const std::uint8_t b = u8();
        if (b < 128) return b;
        if (b < 192) return u16();
        return u32();
    }
};

// Says which sort of call made a pool entry. pick() searches by it and clean_up() chooses the
// freeing call by it.
enum class Kind : std::uint8_t {
    memory_dc, window_dc, bitmap, brush, pen, font, region, icon, menu, window, event, count
};

// One handle the input obtained. Entries are not removed from the pool, just marked as no longer
// live, so that a destroyed handle's value can still be handed to later calls. `live` also tells
// clean_up() what is left to free.
struct Entry {
    Kind kind;
    std::uintptr_t value;
    bool live;
    HWND owner; // the window a window DC came from
};

constexpr std::size_t pool_limit = 48; // keeps each input's work (and memory) bounded

// String literals last for the whole run, so a pointer handed over in a message or a structure
// stays valid after the operation that passed it.
const char* const strings[] = {
    "",   "OK", "&Cancel", "a&&b&", "line one\nline two\r\nthree", "tab\there\tand\tthere",
    "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "\xFF\xFE\xC3\x28\xE2\x82", "&",
    "a very long word without any break that overflows whatever rectangle it is given to fill",
    "                                        ", "x", "&&&&&&&&&&&&&&&&&"};

// A LOGFONT has room for 32 characters of face name, the closing NUL included, so the fifth name
// does not fit.
const char* const faces[] = {"MS Sans Serif", "Tahoma", "", "No Such Face At All",
                             "A face name that is much longer than thirty-two characters",
                             "Liberation Sans", "DejaVu Sans"};

// "BUTTON" and "Button" name the same class, as window class names are compared without regard to
// case. "fuzz_frame" must match the name register_frame_class() registers.
const char* const classes[] = {"BUTTON", "STATIC", TOOLTIPS_CLASSA, "fuzz_frame", "Button",
                               "no such class", ""};

constexpr DWORD rops[] = {BLACKNESS, NOTSRCERASE, NOTSRCCOPY, SRCERASE, DSTINVERT, PATINVERT,
                          SRCINVERT, SRCAND,      MERGEPAINT, MERGECOPY, SRCCOPY, SRCPAINT,
                          PATCOPY,   PATPAINT,    WHITENESS, 0x00B8074Au, 0x00E20746u, 0};

// Everything one input works with. run() spends the bytes on operations, which draw their
// arguments from the pool and add to it what they create; clean_up() must follow, because no
// destructor frees the handles. The members are set by position in LLVMFuzzerTestOneInput(), so
// their order matters there.
struct Harness {
    Bytes in;
    std::vector<Entry> pool;
    // Timers made without a window do not go away with one, so their ids are kept here for
    // clean_up() to kill.
    std::vector<UINT_PTR> thread_timers;
    // Serves both as source and as destination for bitmap bits, object data and colour tables.
    // What one operation leaves in it is input to the next one that reads it.
    std::array<std::uint8_t, 4096> scratch{};

    // A made-up handle: a listed constant for byte values below 160, a 32-bit number below 208,
    // and otherwise a full 64-bit one. It can happen to equal a real handle, which is why callers
    // that destroy it still go through forget().
    std::uintptr_t special() {
        static constexpr std::uintptr_t values[] = {0, 1, 2, 5, 6, 15, 16, 17, 0xFFFF, 0x10000,
                                                    ~std::uintptr_t{0}, ~std::uintptr_t{1}};
        const std::uint8_t b = in.u8();
        if (b < 160) return values[b % std::size(values)];
        if (b < 208) return in.u32();
        return static_cast<std::uintptr_t>(in.u64());
    }

    // A handle meant to be of `kind`: usually one of the pool's (live or not), sometimes
    // another kind's, sometimes made up.
    std::uintptr_t pick(Kind kind) {
        // This byte settles where the handle comes from: below 176 an entry of the wanted kind,
        // below 224 an entry of whatever kind, otherwise special(). When the pool has none of the
        // wanted kind, the first case falls through to the second, and with an empty pool on to
        // special().
        const std::uint8_t b = in.u8();
        if (b < 176) {
            std::size_t n = 0;
            for (const Entry& e : pool) n += e.kind == kind;
            if (n) {
                // k counts down on matching entries alone, since && stops before k-- on the
                // others. With three brushes in the pool and a byte of 7, k starts at 7 % 3 = 1
                // and the second brush is returned, live or not.
                std::size_t k = in.u8() % n;
                for (const Entry& e : pool)
                    if (e.kind == kind && k-- == 0) return e.value;
            }
        }
        if (b < 224 && !pool.empty()) return pool[in.u8() % pool.size()].value;
        return special();
    }
    // Gives one of the five kinds SelectObject() and DeleteObject() deal with, or a stock object.
    // Stock objects are not put in the pool, so a successful DeleteObject() on one changes nothing
    // there.
    std::uintptr_t pick_object() {
        static constexpr Kind kinds[] = {Kind::bitmap, Kind::brush, Kind::pen, Kind::font,
                                         Kind::region};
        const std::uint8_t b = in.u8();
        if (b < 200) return pick(kinds[b % std::size(kinds)]);
        return reinterpret_cast<std::uintptr_t>(GetStockObject(static_cast<int>(in.u8() % 20)));
    }
    // Each call reads new bytes and may give a different DC. An operation that needs the same DC
    // twice has to keep it in a local.
    HDC dc() {
        if (in.u8() < 16) return GetDC(nullptr);
        return reinterpret_cast<HDC>(pick(in.flag() ? Kind::memory_dc : Kind::window_dc));
    }
    HWND window() { return reinterpret_cast<HWND>(pick(Kind::window)); }
    // The type H and the kind are not tied together: pick() may return another kind's handle, and
    // the cast passes it on as H. This is how handles of the wrong kind reach the calls.
    template <class H> H object(Kind kind) { return reinterpret_cast<H>(pick(kind)); }
    // Calls such as FillRect() accept a system colour's index plus 1 in place of a brush handle.
    // The range here is 0 to 39, so a null brush is among the results.
    HBRUSH brush() {
        // Small values name system colours (COLOR_x + 1).
        if (in.u8() < 32) return reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(in.u8() % 40));
        return object<HBRUSH>(Kind::brush);
    }
    const char* text() { return strings[in.u8() % std::size(strings)]; }
    int length_of(const char* s) {
        // -1 means up to the NUL; otherwise never more than the string holds.
        const int n = static_cast<int>(std::strlen(s));
        const std::uint8_t b = in.u8();
        if (b < 96) return -1;
        // The remainder runs from 0 to n, so the count stays within the string: for "OK", n is 2
        // and a byte of 100 gives 100 % 3 = 1. An empty string gives 0.
        return n ? b % (n + 1) : 0;
    }
    // Braced initialisers are evaluated from left to right, so the reads fill left, top, right and
    // bottom in input order. Nothing sorts the edges: right may lie left of left, and the
    // rectangle may be empty.
    RECT rect() { return RECT{in.value(), in.value(), in.value(), in.value()}; }
    // Byte values below 200 choose from the table, the others take an arbitrary 32-bit code.
    DWORD rop() {
        const std::uint8_t b = in.u8();
        if (b < 200) return rops[b % std::size(rops)];
        return in.u32();
    }
    COLORREF colour() {
        const std::uint8_t b = in.u8();
        // b stays below 64 here, so b * 4 is at most 252 and both products fit a byte: b = 10
        // gives RGB(40, 215, 10).
        if (b < 64) return RGB(b * 4, 255 - b * 4, b);
        if (b < 128) return CLR_INVALID;
        return in.u32();
    }

    // Bitmaps the layer would make but that only cost memory: between 16 MiB and its limit
    // (256 MiB). Smaller ones are cheap, larger ones must be refused.
    static bool affordable(int w, int h, int bpp) {
        // Such sizes cost no memory, so they go on to the call that has to deal with them.
        if (w <= 0 || h <= 0) return true;
        // Worked out in double because INT_MAX * INT_MAX * 32 overflows even 64 bits. At 32 bits a
        // pixel, 2000 x 2000 is 16000000 bytes and passes; 1000 x 32767 is 131068000 bytes and is
        // skipped; 65536 x 65536 is over the upper bound and passes again, to be refused by the
        // layer.
        const double bytes = static_cast<double>(w) * h * bpp / 8;
        return bytes <= 0x1p24 || bytes > 0x1p28;
    }

    // Creation calls return null on failure, so their result can be passed straight in and a
    // failure leaves no entry. `owner` matters for window DCs alone.
    void add(Kind kind, const void* handle, HWND owner = nullptr) {
        if (!handle) return;
        pool.push_back(Entry{kind, reinterpret_cast<std::uintptr_t>(handle), true, owner});
    }
    // Dead entries are passed over because a freed handle's value may be given out again, and then
    // two entries share it. The pointer returned is good until the next add(), which may move the
    // pool's storage.
    Entry* find(std::uintptr_t value) {
        for (Entry& e : pool)
            if (e.value == value && e.live) return &e;
        return nullptr;
    }
    // Marks the first live entry with this value as gone, but only when the destroying call
    // reported success. Without the mark clean_up() would free the handle a second time; marking
    // after a failed call would leave the object with nobody to free it. Values that are not in
    // the pool are ignored.
    void forget(std::uintptr_t value, bool succeeded) {
        if (!succeeded) return;
        if (Entry* e = find(value)) e->live = false;
    }
    // Callers ask this before they create something. add() does not check it, because a handle
    // dropped there would have no record to free it by.
    bool full() const { return pool.size() >= pool_limit; }

    void run();
    void gdi_op(std::uint8_t op);
    void window_op(std::uint8_t op);
    void send(HWND target, bool post);
    void create_dib_section();
    void create_window();
    void menu_op(std::uint8_t op);
    void pump();
    void clean_up();
};

// Leaves each message to the default handling, so windows of this class exercise DefWindowProcA()
// itself.
LRESULT CALLBACK frame_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcA(window, message, wparam, lparam);
}

// The callback DrawStateA() uses for a DST_COMPLEX image: it blackens the cx by cy area it is
// asked to draw and reports whether that worked.
BOOL CALLBACK draw_complex(HDC hdc, LPARAM, WPARAM, int cx, int cy) {
    return PatBlt(hdc, 0, 0, cx, cy, BLACKNESS);
}

// Fills in a bitmap header with odd sizes, depths and colour counts and asks for a DIB section
// from it. Header fields not set here stay 0 from the buffer's initialiser.
void Harness::create_dib_section() {
    // A header with room for any colour table or masks behind it.
    alignas(BITMAPINFO) std::uint8_t buffer[sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD) + 128]{};
    auto* info = reinterpret_cast<BITMAPINFO*>(buffer);
    BITMAPINFOHEADER& h = info->bmiHeader;
    // sizeof(BITMAPINFOHEADER) is 40, so 39 and 41 sit one byte to either side of it.
    static constexpr DWORD header_sizes[] = {sizeof(BITMAPINFOHEADER), 12, 52, 56, 108, 124, 0, 39, 41};
    static constexpr WORD depths[] = {1, 4, 8, 16, 24, 32, 0, 2, 3, 64};
    h.biSize = in.u8() < 200 ? header_sizes[in.u8() % std::size(header_sizes)] : in.u32();
    h.biWidth = in.value();
    h.biHeight = in.value();
    h.biPlanes = in.u8() < 220 ? 1 : in.u16();
    h.biBitCount = in.u8() < 220 ? depths[in.u8() % std::size(depths)] : in.u16();
    h.biCompression = in.u8() < 200 ? BI_RGB : (in.flag() ? BI_BITFIELDS : in.u32());
    h.biClrUsed = in.bits();
    // Takes the 256 * 4 + 128 = 1152 bytes behind the header from the input. A short input is used
    // up here; the rest of the buffer is then filled with zeros, and run() stops after this
    // operation.
    for (std::size_t i = sizeof(BITMAPINFOHEADER); i < sizeof buffer; ++i) buffer[i] = in.u8();
    // A negative height means rows stored from the top down, so the row count is its magnitude.
    // INT_MIN is dealt with first because negating it would overflow.
    const int rows = h.biHeight == INT_MIN ? INT_MAX : (h.biHeight < 0 ? -h.biHeight : h.biHeight);
    // A depth of 0 would make the cost 0 and let huge dimensions through, so it is reckoned as 32
    // bits.
    if (!affordable(h.biWidth, rows, h.biBitCount ? h.biBitCount : 32)) return;
    void* bits = nullptr;
    const UINT usage = in.u8() < 220 ? DIB_RGB_COLORS : in.u8();
    // When no address for the bits is passed, `bits` stays null and the write below is left out.
    HBITMAP b = CreateDIBSection(in.flag() ? dc() : nullptr, info, usage, in.u8() < 16 ? nullptr : &bits,
                                 nullptr, 0);
    if (b && bits) static_cast<std::uint8_t*>(bits)[0] ^= 0x5A; // the memory must be ours to touch
    add(Kind::bitmap, b);
}

// Performs one GDI operation; run() passes 0 to 36. Cases 0 to 10 hold the plain creating calls,
// and run() holds that whole range back while the pool is full, so a new creating case belongs in
// that range or needs its own full() check. Return values are mostly ignored, except where they
// tell whether a handle was made or destroyed.
void Harness::gdi_op(std::uint8_t op) {
    switch (op) {
    case 0: add(Kind::memory_dc, CreateCompatibleDC(in.flag() ? nullptr : dc())); break;
    case 1: {
        const HWND w = in.flag() ? window() : nullptr;
        // The window is stored with the DC because ReleaseDC() wants both. A null window asks for
        // the screen's DC.
        add(Kind::window_dc, (in.flag() ? GetDC(w) : GetWindowDC(w)), w);
        break;
    }
    case 2: {
        const HWND w = window();
        const HDC d = dc();
        const int released = ReleaseDC(w, d);
        if (released) {
            // The entry is marked only if it is a window DC that came from this same window.
            // Otherwise it stays live, and clean_up() releases it with the owner on record.
            Entry* e = find(reinterpret_cast<std::uintptr_t>(d));
            if (e && e->kind == Kind::window_dc && e->owner == w) e->live = false;
        }
        break;
    }
    case 3: {
        const HDC d = dc();
        forget(reinterpret_cast<std::uintptr_t>(d), DeleteDC(d));
        break;
    }
    case 4: {
        const int w = in.value(), h = in.value();
        const UINT planes = in.u8() < 220 ? 1 : in.u8();
        static constexpr UINT depths[] = {1, 24, 32, 8, 4, 16, 0, 33};
        const UINT bpp = depths[in.u8() % std::size(depths)];
        // Reckoned at 32 bits a pixel whatever bpp is, so the same sizes are skipped at each
        // depth.
        if (!affordable(w, h, 32)) break;
        // Bits only when they fit the scratch buffer; a short buffer is the caller's fault.
        const long long need = (w > 0 && h > 0) ? (((1LL * w * bpp + 15) / 16) * 2) * h : 0;
        // Rows of CreateBitmap() data are padded to 16 bits. Ten pixels at 24 bits are 240 bits,
        // and (240 + 15) / 16 * 2 gives 30 bytes a row; 100 rows need 3000 bytes and fit the 4096,
        // while 137 rows need 4110 and the bitmap is made without bits.
        const bool with_bits = in.flag() && need > 0 && need <= static_cast<long long>(scratch.size());
        add(Kind::bitmap, CreateBitmap(w, h, planes, bpp, with_bits ? scratch.data() : nullptr));
        break;
    }
    case 5: {
        const HDC d = dc();
        const int w = in.value(), h = in.value();
        if (affordable(w, h, 32)) add(Kind::bitmap, CreateCompatibleBitmap(d, w, h));
        break;
    }
    case 6: create_dib_section(); break;
    case 7: {
        const std::uint8_t how = in.u8() % 3;
        if (how == 0) add(Kind::brush, CreateSolidBrush(colour()));
        if (how == 1) add(Kind::brush, CreatePatternBrush(object<HBITMAP>(Kind::bitmap)));
        if (how == 2) {
            // lbHatch is a hatch number for one style and a bitmap handle for another. It is
            // chosen without regard to the style, so a pattern brush can be given a small number
            // and a hatched one a handle.
            LOGBRUSH lb{in.u8() < 200 ? static_cast<UINT>(in.u8() % 4) : in.u32(), colour(),
                        static_cast<ULONG_PTR>(in.u8() < 128 ? in.u8() % 8 : pick(Kind::bitmap))};
            add(Kind::brush, CreateBrushIndirect(&lb));
        }
        break;
    }
    case 8: {
        const int style = in.u8() < 200 ? in.u8() % 10 : static_cast<int>(in.u32());
        if (in.flag()) {
            add(Kind::pen, CreatePen(style, in.value(), colour()));
        } else {
            LOGBRUSH lb{BS_SOLID, colour(), 0};
            const DWORD dashes[4] = {in.u8(), in.u8(), in.u8(), in.u8()};
            // The count runs from 0 to 5 but the array holds four dashes, so 5 is passed on as 0
            // together with a non-null array. A count of 0 goes with a null array.
            const DWORD count = in.u8() % 6;
            add(Kind::pen, ExtCreatePen(in.u32(), in.bits(), in.flag() ? &lb : nullptr,
                                        count <= 4 ? count : 0, count ? dashes : nullptr));
        }
        break;
    }
    case 9:
        add(Kind::font, CreateFontA(in.value(), in.value(), in.value(), in.value(),
                                    static_cast<int>(in.bits()), in.u8(), in.u8(), in.u8(),
                                    in.u8(), in.u8(), in.u8(), in.u8(), in.u8(),
                                    in.u8() < 16 ? nullptr : faces[in.u8() % std::size(faces)]));
        break;
    case 10: add(Kind::region, CreateRectRgn(in.value(), in.value(), in.value(), in.value())); break;
    // The object that was selected before is not put back, so a pooled object can still be
    // selected in a DC when case 12 deletes it.
    case 11: SelectObject(dc(), reinterpret_cast<HGDIOBJ>(pick_object())); break;
    case 12: {
        const std::uintptr_t h = in.flag() ? pick_object() : special();
        forget(h, DeleteObject(reinterpret_cast<HGDIOBJ>(h)));
        break;
    }
    case 13: {
        // The value -1 marks the other form of the call: a null buffer with an arbitrary count,
        // where GetObjectA() reports the size needed. Otherwise the size is 0 to 4096 and fits
        // scratch.
        const int size = in.u8() < 200 ? static_cast<int>(in.u16() % (scratch.size() + 1)) : -1;
        GetObjectA(reinterpret_cast<HGDIOBJ>(pick_object()), size < 0 ? in.value() : size,
                   size < 0 ? nullptr : scratch.data());
        GetObjectType(reinterpret_cast<HGDIOBJ>(pick_object()));
        GetCurrentObject(dc(), in.u8() % 12);
        break;
    }
    case 14: {
        const HDC d = dc();
        // With the flag clear, source and destination are the same DC, so the two areas may
        // overlap.
        BitBlt(d, in.value(), in.value(), in.value(), in.value(), in.flag() ? dc() : d, in.value(),
               in.value(), rop());
        break;
    }
    case 15:
        // dc() is called anew for each argument, so the mode may be set on a different DC from the
        // one the stretch draws to.
        SetStretchBltMode(dc(), in.u8() % 6);
        StretchBlt(dc(), in.value(), in.value(), in.value(), in.value(), dc(), in.value(),
                   in.value(), in.value(), in.value(), rop());
        break;
    case 16: PatBlt(dc(), in.value(), in.value(), in.value(), in.value(), rop()); break;
    case 17: {
        const HDC d = dc();
        const int x = in.value(), y = in.value();
        SetPixel(d, x, y, colour());
        SetPixelV(d, in.value(), in.value(), colour());
        GetPixel(d, x, y);
        break;
    }
    case 18: {
        const RECT r = rect();
        const HDC d = dc();
        switch (in.u8() % 3) {
        case 0: FillRect(d, &r, brush()); break;
        case 1: FrameRect(d, &r, brush()); break;
        default: InvertRect(d, &r); break;
        }
        break;
    }
    case 19: {
        RECT r = rect();
        DrawEdge(dc(), &r, in.bits(), in.bits());
        break;
    }
    case 20: {
        RECT r = rect();
        DrawFrameControl(dc(), &r, in.u8() % 7, in.bits());
        break;
    }
    case 21: {
        const RECT r = rect();
        DrawFocusRect(dc(), &r);
        break;
    }
    case 22: {
        const UINT type = in.u8() % 7;
        // The low four bits name the sort of image and the high four add state bits such as
        // DSS_DISABLED. Types 5 and 6 name no image DrawStateA() knows.
        const UINT flags = type | (in.u8() & 0xF0u) | (in.flag() ? DSS_HIDEPREFIX : 0);
        // What `data` has to be depends on the type: a string pointer for the two text types, a
        // handle for icons and bitmaps, and 0 for a callback image. Types 5 and 6 are given a
        // bitmap handle.
        LPARAM data = 0;
        WPARAM extra = 0;
        DRAWSTATEPROC callback = nullptr;
        if (type == DST_TEXT || type == DST_PREFIXTEXT) {
            const char* s = text();
            data = reinterpret_cast<LPARAM>(s);
            // For text this is the length, from 0 up to the whole string. With 0 DrawStateA()
            // measures the string itself.
            extra = static_cast<WPARAM>(in.u8() % (std::strlen(s) + 1));
        } else if (type == DST_COMPLEX) {
            callback = in.flag() ? &draw_complex : nullptr;
        } else {
            data = static_cast<LPARAM>(pick(type == DST_ICON ? Kind::icon : Kind::bitmap));
        }
        DrawStateA(dc(), brush(), callback, data, extra, in.value(), in.value(), in.value(),
                   in.value(), flags);
        break;
    }
    case 23:
        DrawIconEx(dc(), in.value(), in.value(), object<HICON>(Kind::icon), in.value(), in.value(),
                   in.u8(), in.flag() ? brush() : nullptr, in.u8() % 16);
        if (in.flag()) DrawIcon(dc(), in.value(), in.value(), object<HICON>(Kind::icon));
        break;
    case 24: {
        switch (in.u8() % 6) {
        case 4: {
            // An icon that surely exists: odd sizes, mono or colour, from fresh bitmaps.
            const int w = 1 + in.u8() % 48, h = 1 + in.u8() % 48;
            const bool colour = in.flag();
            // A monochrome icon has no colour bitmap and keeps its two masks one above the other
            // in hbmMask, which is why that bitmap is 2 * h rows tall.
            ICONINFO info{in.flag(), in.u32(), in.u32(), CreateBitmap(w, colour ? h : 2 * h, 1, 1, nullptr),
                          colour ? CreateBitmap(w, h, 1, 32, nullptr) : nullptr};
            add(Kind::icon, CreateIconIndirect(&info));
            // CreateIconIndirect() copies the bitmaps, so these two are still ours to delete
            // whether or not it succeeded. hbmColor is null for a monochrome icon, and deleting
            // null does nothing.
            DeleteObject(info.hbmMask);
            DeleteObject(info.hbmColor);
            break;
        }
        case 5: {
            // The shared system icons and cursors: destroying them must change nothing.
            const auto id = MAKEINTRESOURCEA(32512 + in.u8() % 12);
            // These are pooled like icons the input made, and loading one twice may add the same
            // value twice. DestroyIcon() therefore reaches shared handles both from case 1 here
            // and from clean_up().
            add(Kind::icon, in.flag() ? LoadIconA(nullptr, id) : LoadCursorA(nullptr, id));
            break;
        }
        case 0: {
            // These bitmaps come from the pool and stay its property, so unlike in case 4 they are
            // not deleted here.
            ICONINFO info{in.flag(), in.u32(), in.u32(), object<HBITMAP>(Kind::bitmap),
                          in.flag() ? object<HBITMAP>(Kind::bitmap) : nullptr};
            add(Kind::icon, CreateIconIndirect(&info));
            break;
        }
        case 1: {
            const HICON i = object<HICON>(Kind::icon);
            forget(reinterpret_cast<std::uintptr_t>(i), in.flag() ? DestroyIcon(i) : DestroyCursor(i));
            break;
        }
        case 2: add(Kind::icon, CopyIcon(object<HICON>(Kind::icon))); break;
        default: {
            ICONINFO info{};
            // GetIconInfo() makes new copies of the icon's bitmaps and leaves them to the caller.
            // They are deleted on the spot and do not enter the pool.
            if (GetIconInfo(object<HICON>(Kind::icon), &info)) {
                DeleteObject(info.hbmMask);
                DeleteObject(info.hbmColor);
            }
        }
        }
        break;
    }
    case 25: {
        const char* s = text();
        RECT r = rect();
        DrawTextA(dc(), s, length_of(s), &r, in.u32());
        break;
    }
    case 26: {
        const char* s = text();
        const HDC d = dc();
        if (in.flag()) {
            TextOutA(d, in.value(), in.value(), s, length_of(s));
        } else {
            const RECT r = rect();
            const int n = length_of(s);
            // ExtTextOutA() has no -1 form for its length, so "up to the NUL" is turned into the
            // real count first.
            const UINT len = n < 0 ? static_cast<UINT>(std::strlen(s)) : static_cast<UINT>(n);
            // The additional element keeps dx.data() non-null when len is 0.
            std::vector<INT> dx(len + 1);
            for (INT& v : dx) v = in.value();
            ExtTextOutA(d, in.value(), in.value(), in.bits(), in.flag() ? &r : nullptr, s, len,
                        in.flag() ? dx.data() : nullptr);
        }
        break;
    }
    case 27: {
        const char* s = text();
        SIZE size{};
        TEXTMETRICA tm{};
        GetTextExtentPoint32A(dc(), s, length_of(s), &size);
        GetTextMetricsA(dc(), &tm);
        break;
    }
    case 28: {
        // The colours, modes and origins set here stay with the DC, so they shape what later
        // operations draw on it. The clip region in case 29 lasts in the same way.
        const HDC d = dc();
        POINT p{};
        switch (in.u8() % 8) {
        case 0: SetTextColor(d, colour()); break;
        case 1: SetBkColor(d, colour()); break;
        case 2: SetBkMode(d, static_cast<int>(in.bits())); break;
        case 3: SetROP2(d, static_cast<int>(in.bits())); break;
        case 4: SetBrushOrgEx(d, in.value(), in.value(), &p); break;
        case 5: SetViewportOrgEx(d, in.value(), in.value(), in.flag() ? &p : nullptr); break;
        case 6: OffsetViewportOrgEx(d, in.value(), in.value(), &p); break;
        default: GetDeviceCaps(d, static_cast<int>(in.bits())); break;
        }
        break;
    }
    case 29: {
        const HDC d = dc();
        RECT box{};
        switch (in.u8() % 6) {
        // A null region takes the clipping away again.
        case 0: SelectClipRgn(d, in.flag() ? object<HRGN>(Kind::region) : nullptr); break;
        case 1: IntersectClipRect(d, in.value(), in.value(), in.value(), in.value()); break;
        case 2: ExcludeClipRect(d, in.value(), in.value(), in.value(), in.value()); break;
        case 3: GetClipBox(d, &box); break;
        case 4: PtVisible(d, in.value(), in.value()); break;
        default: {
            const RECT r = rect();
            RectVisible(d, &r);
        }
        }
        break;
    }
    case 30:
        if (in.flag()) SaveDC(dc());
        else RestoreDC(dc(), in.value());
        break;
    case 31: {
        const HDC d = dc();
        POINT points[16];
        // n runs from 0 to 16, which is the size of the array.
        const int n = in.u8() % 17;
        for (int i = 0; i < n; ++i) points[i] = POINT{in.value(), in.value()};
        switch (in.u8() % 4) {
        case 0: MoveToEx(d, in.value(), in.value(), nullptr); break;
        case 1: LineTo(d, in.value(), in.value()); break;
        // The remainder takes the sign of value(), so the count lies between -n and n: with n = 4
        // and a value of -13 it is -3. It does not go past the points filled in above.
        case 2: Polyline(d, points, in.flag() ? n : in.value() % (n + 1)); break;
        default: Rectangle(d, in.value(), in.value(), in.value(), in.value()); break;
        }
        break;
    }
    case 32: {
        const HRGN a = object<HRGN>(Kind::region);
        RECT box{};
        switch (in.u8() % 6) {
        // The modes run from 0 to 6, one beyond RGN_AND (1) and RGN_COPY (5) at either end. The
        // target may also be one of its own sources.
        case 0: CombineRgn(a, object<HRGN>(Kind::region), object<HRGN>(Kind::region), in.u8() % 7); break;
        case 1: OffsetRgn(a, in.value(), in.value()); break;
        case 2: FillRgn(dc(), a, brush()); break;
        case 3: GetRgnBox(a, &box); break;
        case 4: PtInRegion(a, in.value(), in.value()); break;
        default: SetRectRgn(a, in.value(), in.value(), in.value(), in.value()); break;
        }
        break;
    }
    case 33: {
        auto* colours = reinterpret_cast<RGBQUAD*>(scratch.data());
        const UINT start = in.bits();
        const UINT count = in.u16() % 257; // the buffer holds 256 entries and more
        if (in.flag()) GetDIBColorTable(dc(), start, count, in.u8() < 16 ? nullptr : colours);
        else SetDIBColorTable(dc(), start, count, in.u8() < 16 ? nullptr : colours);
        break;
    }
    case 34: {
        const HBITMAP b = object<HBITMAP>(Kind::bitmap);
        const LONG size = static_cast<LONG>(in.u16() % (scratch.size() + 1));
        if (in.flag()) GetBitmapBits(b, size, scratch.data());
        else SetBitmapBits(b, static_cast<DWORD>(size), scratch.data());
        break;
    }
    case 35: {
        const int index = static_cast<int>(in.bits()) - 8;
        GetSysColor(index);
        GetSysColorBrush(index);
        GetSystemMetrics(index);
        GetStockObject(index);
        break;
    }
    case 36: {
        // No handles here: the edges and offsets come from value(), so sums close to INT_MAX and
        // INT_MIN reach the rectangle functions.
        RECT a = rect(), b = rect(), out{};
        POINT p{in.value(), in.value()};
        switch (in.u8() % 7) {
        case 0: IntersectRect(&out, &a, &b); break;
        case 1: UnionRect(&out, &a, &b); break;
        case 2: SubtractRect(&out, &a, &b); break;
        case 3: OffsetRect(&a, in.value(), in.value()); break;
        case 4: InflateRect(&a, in.value(), in.value()); break;
        case 5: PtInRect(&a, p); break;
        default: AdjustWindowRectEx(&a, in.u32(), in.flag(), in.u32()); break;
        }
        break;
    }
    default: break;
    }
}

// Draws a class, styles, parent, menu and position from the input and pools the window if one is
// made. The caller checks full() first.
void Harness::create_window() {
    static constexpr DWORD styles[] = {
        WS_CHILD | WS_VISIBLE,      WS_CHILD,         WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
        WS_OVERLAPPEDWINDOW,        WS_POPUP,         WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER,
        WS_POPUP | WS_VISIBLE | WS_THICKFRAME | WS_CLIPCHILDREN, WS_CHILD | WS_DISABLED | WS_VISIBLE,
        WS_POPUP | WS_MINIMIZE | WS_VISIBLE, WS_POPUP | WS_MAXIMIZE | WS_VISIBLE, 0};
    static constexpr DWORD ex_styles[] = {0, WS_EX_STATICEDGE, WS_EX_CLIENTEDGE, WS_EX_TOPMOST,
                                          WS_EX_TOOLWINDOW, WS_EX_DLGMODALFRAME,
                                          WS_EX_NOPARENTNOTIFY, WS_EX_CONTROLPARENT};
    const char* cls = classes[in.u8() % std::size(classes)];
    DWORD style = in.u8() < 200 ? styles[in.u8() % std::size(styles)] : in.u32();
    // Buttons and statics keep their type in the low bits of the style (BS_ and SS_ values), so
    // this turns one class into many sorts of control.
    style |= in.u8() & 0x1Fu; // the control's own type bits
    const DWORD ex = in.u8() < 200 ? ex_styles[in.u8() % std::size(ex_styles)] : in.u32();
    // A quarter of the byte values give no parent. Otherwise window() may supply a destroyed or
    // made-up one, and creation has to cope with that.
    const HWND parent = in.u8() < 64 ? nullptr : window();
    // For a child the menu argument is its id; for a top-level window a menu handle.
    const HMENU menu = (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<std::uintptr_t>(in.u16()))
                                          : (in.u8() < 200 ? nullptr : object<HMENU>(Kind::menu));
    const int x = in.value(), y = in.value();
    // The size comes from extent() and not from value(), which could make both sides large at
    // once.
    const auto [cx, cy] = in.extent();
    HWND w = CreateWindowExA(ex, cls, text(), style, x, y, cx, cy, parent, menu, nullptr, nullptr);
    add(Kind::window, w);
}

// Messages whose wParam and lParam carry no pointer the window would follow, with the kind of
// handle (if any) each argument names.
enum class Arg : std::uint8_t { any, zero, hwnd, hdc, hfont, hicon, hbitmap, hmenu, hrgn, image };
// One row of the table below: a message, and how send() is to choose each of its arguments.
struct MessageShape { UINT message; Arg wparam; Arg lparam; };

// A message whose argument is a pointer must not be added here, as Arg::any can give an arbitrary
// 64-bit number. Messages that carry pointers have cases of their own, 15 to 17 in window_op(),
// which pass real buffers.
constexpr MessageShape scalar_messages[] = {
    {WM_NULL, Arg::any, Arg::any},           {WM_MOVE, Arg::any, Arg::any},
    {WM_SIZE, Arg::any, Arg::any},           {WM_ACTIVATE, Arg::any, Arg::hwnd},
    {WM_SETFOCUS, Arg::hwnd, Arg::zero},     {WM_KILLFOCUS, Arg::hwnd, Arg::zero},
    {WM_ENABLE, Arg::any, Arg::zero},        {WM_SETREDRAW, Arg::any, Arg::zero},
    {WM_GETTEXTLENGTH, Arg::any, Arg::any},  {WM_PAINT, Arg::hdc, Arg::zero},
    {WM_CLOSE, Arg::zero, Arg::zero},        {WM_ERASEBKGND, Arg::hdc, Arg::zero},
    {WM_SYSCOLORCHANGE, Arg::zero, Arg::zero}, {WM_SHOWWINDOW, Arg::any, Arg::any},
    {WM_CANCELMODE, Arg::zero, Arg::zero},   {WM_SETCURSOR, Arg::hwnd, Arg::any},
    {WM_MOUSEACTIVATE, Arg::hwnd, Arg::any}, {WM_SETFONT, Arg::hfont, Arg::any},
    {WM_GETFONT, Arg::any, Arg::any},        {WM_QUERYDRAGICON, Arg::any, Arg::any},
    {WM_GETICON, Arg::any, Arg::any},        {WM_SETICON, Arg::any, Arg::hicon},
    {WM_NCHITTEST, Arg::any, Arg::any},      {WM_NCPAINT, Arg::hrgn, Arg::zero},
    {WM_NCACTIVATE, Arg::any, Arg::zero},    {WM_GETDLGCODE, Arg::any, Arg::zero},
    {WM_NCMOUSEMOVE, Arg::any, Arg::any},    {WM_KEYDOWN, Arg::any, Arg::any},
    {WM_KEYUP, Arg::any, Arg::any},          {WM_CHAR, Arg::any, Arg::any},
    {WM_SYSKEYUP, Arg::any, Arg::any},       {WM_SYSCHAR, Arg::any, Arg::any},
    {WM_COMMAND, Arg::any, Arg::hwnd},       {WM_TIMER, Arg::any, Arg::zero},
    {WM_INITMENU, Arg::hmenu, Arg::zero},    {WM_CTLCOLORBTN, Arg::hdc, Arg::hwnd},
    {WM_CTLCOLORDLG, Arg::hdc, Arg::hwnd},   {WM_CTLCOLORSTATIC, Arg::hdc, Arg::hwnd},
    {WM_MOUSEMOVE, Arg::any, Arg::any},      {WM_LBUTTONDOWN, Arg::any, Arg::any},
    {WM_LBUTTONUP, Arg::any, Arg::any},      {WM_LBUTTONDBLCLK, Arg::any, Arg::any},
    {WM_RBUTTONDOWN, Arg::any, Arg::any},    {WM_RBUTTONUP, Arg::any, Arg::any},
    {WM_MBUTTONDOWN, Arg::any, Arg::any},    {WM_MOUSEWHEEL, Arg::any, Arg::any},
    {WM_PARENTNOTIFY, Arg::any, Arg::any},   {WM_CAPTURECHANGED, Arg::zero, Arg::hwnd},
    {WM_MOUSEHOVER, Arg::any, Arg::any},     {WM_MOUSELEAVE, Arg::zero, Arg::zero},
    {WM_PRINTCLIENT, Arg::hdc, Arg::any},    {WM_USER, Arg::any, Arg::any},
    {WM_USER + 0x55, Arg::any, Arg::any},    {WM_APP + 1, Arg::any, Arg::any},
    {BM_GETCHECK, Arg::any, Arg::any},       {BM_SETCHECK, Arg::any, Arg::any},
    {BM_GETSTATE, Arg::any, Arg::any},       {BM_SETSTATE, Arg::any, Arg::any},
    {BM_SETSTYLE, Arg::any, Arg::any},       {BM_CLICK, Arg::any, Arg::any},
    {BM_GETIMAGE, Arg::any, Arg::any},       {BM_SETIMAGE, Arg::any, Arg::image},
    {STM_SETICON, Arg::hicon, Arg::any},     {STM_GETICON, Arg::any, Arg::any},
    {STM_SETIMAGE, Arg::any, Arg::image},    {STM_GETIMAGE, Arg::any, Arg::any},
    {TTM_ACTIVATE, Arg::any, Arg::any},      {TTM_SETDELAYTIME, Arg::any, Arg::any},
    {TTM_GETTOOLCOUNT, Arg::any, Arg::any},  {TTM_SETTIPBKCOLOR, Arg::any, Arg::any},
    {TTM_SETTIPTEXTCOLOR, Arg::any, Arg::any}, {TTM_GETDELAYTIME, Arg::any, Arg::any},
    {TTM_GETTIPBKCOLOR, Arg::any, Arg::any}, {TTM_GETTIPTEXTCOLOR, Arg::any, Arg::any},
    {TTM_SETMAXTIPWIDTH, Arg::any, Arg::any}, {TTM_GETMAXTIPWIDTH, Arg::any, Arg::any},
    {TTM_POP, Arg::any, Arg::any},           {TTM_UPDATE, Arg::any, Arg::any},
};

// Takes one row of the table, draws the arguments it asks for and delivers the message at once or
// through the queue. A posted message waits until pump() fetches it, when its window or the
// handles in it may be gone; what is still queued at the end is thrown away by clean_up().
void Harness::send(HWND target, bool post) {
    const MessageShape& shape = scalar_messages[in.u8() % std::size(scalar_messages)];
    auto argument = [this](Arg arg) -> std::uintptr_t {
        switch (arg) {
        case Arg::zero: return 0;
        case Arg::hwnd: return pick(Kind::window);
        case Arg::hdc: return reinterpret_cast<std::uintptr_t>(dc());
        case Arg::hfont: return pick(Kind::font);
        case Arg::hicon: return pick(Kind::icon);
        case Arg::hbitmap: return pick(Kind::bitmap);
        case Arg::hmenu: return pick(Kind::menu);
        // WM_NCPAINT accepts 1 in place of a region, meaning the whole frame.
        case Arg::hrgn: return in.flag() ? 1 : pick(Kind::region);
        case Arg::image: return pick(in.flag() ? Kind::icon : Kind::bitmap);
        // Arg::any comes here: a single byte's value half the time, 64 arbitrary bits otherwise.
        default: return in.u8() < 128 ? in.u8() : static_cast<std::uintptr_t>(in.u64());
        }
    };
    WPARAM wparam = argument(shape.wparam);
    // For these two wParam names the image type, so the value drawn above is replaced by 0 to 3,
    // which takes in IMAGE_BITMAP, IMAGE_ICON and IMAGE_CURSOR. The handle in lParam is chosen
    // separately, so type and handle may disagree.
    if (shape.message == BM_SETIMAGE || shape.message == STM_SETIMAGE) wparam = in.u8() % 4;
    const auto lparam = static_cast<LPARAM>(argument(shape.lparam));
    if (post) PostMessageA(target, shape.message, wparam, lparam);
    else SendMessageA(target, shape.message, wparam, lparam);
}

// Performs one window operation; run() passes 0 to 19. run() does not look at the pool limit for
// these, so the cases that create something, 0 and 18, check full() themselves.
void Harness::window_op(std::uint8_t op) {
    switch (op) {
    case 0:
        if (!full()) create_window();
        break;
    case 1: {
        const HWND w = window();
        // Destroying a window takes its children with it, but their entries stay marked live.
        // Later picks of those are stale handles, and DestroyWindow() on them in clean_up() simply
        // fails.
        forget(reinterpret_cast<std::uintptr_t>(w), DestroyWindow(w));
        break;
    }
    case 2: {
        // The special places in the stacking order: HWND_TOP, HWND_BOTTOM, HWND_TOPMOST and
        // HWND_NOTOPMOST.
        static constexpr std::intptr_t after[] = {0, 1, -1, -2};
        const HWND insert = in.flag() ? reinterpret_cast<HWND>(after[in.u8() % 4]) : window();
        const int x = in.value(), y = in.value();
        const auto [cx, cy] = in.extent();
        SetWindowPos(window(), insert, x, y, cx, cy, in.bits());
        break;
    }
    case 3: {
        const int x = in.value(), y = in.value();
        const auto [cx, cy] = in.extent();
        MoveWindow(window(), x, y, cx, cy, in.flag());
        break;
    }
    // Small values of bits() give -1 to 12, just outside the SW_ commands at both ends. A 32-bit
    // value with its top bit set is negative as an int and can bring this down to -14.
    case 4: ShowWindow(window(), static_cast<int>(in.bits()) % 14 - 1); break;
    case 5: {
        // Not GWL_WNDPROC (a pointer), and not a tooltip's own bytes (it keeps its state there).
        static constexpr int indexes[] = {GWL_STYLE, GWL_EXSTYLE, GWL_ID, GWL_USERDATA, -8, -24,
                                          -100, 0, 4, 8, 16, 1 << 20};
        const HWND w = window();
        const int index = indexes[in.u8() % std::size(indexes)];
        char name[64] = {};
        // `name` starts zeroed, so it is still a terminated string for the comparison when the
        // handle is bad and nothing is written. The class is asked of the window itself because
        // the pool does not record it.
        GetClassNameA(w, name, sizeof name);
        if (index >= 0 && std::strcmp(name, TOOLTIPS_CLASSA) == 0) break;
        SetWindowLongA(w, index, static_cast<LONG>(in.u32()));
        GetWindowLongA(w, index);
        break;
    }
    case 6: send(window(), false); break;
    // A null target posts to the thread and not to a window.
    case 7: send(in.u8() < 32 ? nullptr : window(), true); break;
    case 8: {
        const HWND w = in.u8() < 48 ? nullptr : window();
        const UINT_PTR id = in.u8() < 128 ? in.u8() : static_cast<UINT_PTR>(in.u64());
        if (in.flag()) {
            const UINT_PTR made = SetTimer(w, id, in.bits(), nullptr);
            // With no window SetTimer() chooses the id itself, so the one it returns is kept. An
            // id already killed by the branch below stays on the list; killing it again just
            // fails.
            if (!w && made) thread_timers.push_back(made);
        } else {
            KillTimer(w, id);
        }
        break;
    }
    case 9: {
        const HWND w = window();
        const RECT r = rect();
        switch (in.u8() % 6) {
        // Invalidated areas are painted later, when pump() dispatches the WM_PAINT, while
        // UpdateWindow() paints at once.
        case 0: InvalidateRect(w, in.flag() ? &r : nullptr, in.flag()); break;
        case 1: ValidateRect(w, in.flag() ? &r : nullptr); break;
        case 2: UpdateWindow(w); break;
        case 3: RedrawWindow(w, in.flag() ? &r : nullptr, in.flag() ? object<HRGN>(Kind::region) : nullptr, in.bits()); break;
        case 4: {
            RECT u{};
            GetUpdateRect(w, &u, in.flag());
            break;
        }
        default: InvalidateRgn(w, object<HRGN>(Kind::region), in.flag()); break;
        }
        break;
    }
    case 10: {
        const HWND w = window();
        PAINTSTRUCT ps{};
        // Painting is begun here outside a WM_PAINT. EndPaint() has to follow each BeginPaint()
        // that succeeded, and ps.hdc is valid just between the two, so it is not put in the pool.
        if (BeginPaint(w, &ps)) {
            PatBlt(ps.hdc, in.value(), in.value(), in.value(), in.value(), rop());
            EndPaint(w, &ps);
        }
        break;
    }
    case 11: {
        const HWND w = window();
        switch (in.u8() % 6) {
        case 0: EnableWindow(w, in.flag()); break;
        case 1: SetFocus(w); break;
        case 2: SetCapture(w); break;
        case 3: ReleaseCapture(); break;
        case 4: SetActiveWindow(w); break;
        // The new parent is picked from the same pool, so it can be the window itself or one of
        // its own children.
        default: SetParent(w, in.flag() ? window() : nullptr); break;
        }
        break;
    }
    case 12: pump(); break;
    case 13: {
        const HWND w = window();
        char buffer[64];
        RECT r{};
        POINT pts[2] = {{in.value(), in.value()}, {in.value(), in.value()}};
        switch (in.u8() % 9) {
        case 0: SetWindowTextA(w, in.u8() < 16 ? nullptr : text()); break;
        // The size is 0 to 64 and so does not exceed the buffer.
        case 1: GetWindowTextA(w, buffer, in.u8() % (sizeof buffer + 1)); break;
        case 2: GetWindowRect(w, &r); break;
        case 3: GetClientRect(w, &r); break;
        case 4: MapWindowPoints(w, window(), pts, 1 + in.u8() % 2); break;
        case 5: ClientToScreen(w, pts); break;
        case 6: WindowFromPoint(pts[0]); break;
        case 7: {
            WINDOWPLACEMENT wp{};
            wp.length = in.u8() < 240 ? sizeof wp : in.u8();
            // A successful call fills in the current placement; the fields changed below then make
            // a partly real, partly odd placement to set.
            GetWindowPlacement(w, &wp);
            wp.showCmd = in.u8() % 12;
            const int x = in.value(), y = in.value();
            const auto [cx, cy] = in.extent();
            // x + cx may pass INT_MAX, and signed overflow is undefined in C++. Adding as unsigned
            // wraps instead: INT_MAX and 1 give INT_MIN.
            const auto wrapped = [](int a, int b) { return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b)); };
            wp.rcNormalPosition = RECT{x, y, wrapped(x, cx), wrapped(y, cy)};
            wp.ptMinPosition = POINT{in.value(), in.value()};
            SetWindowPlacement(w, &wp);
            break;
        }
        default: ChildWindowFromPoint(w, pts[0]); break;
        }
        break;
    }
    case 14: {
        HDWP batch = BeginDeferWindowPos(in.u8() % 4);
        const int n = in.u8() % 4;
        for (int i = 0; i < n && batch; ++i) {
            const int x = in.value(), y = in.value();
            const auto [cx, cy] = in.extent();
            // DeferWindowPos() may return a different batch handle, which has to be used from then
            // on, or null on failure, when the batch must not be used or ended any more. The
            // number of windows announced above is independent of n, so a batch may have to grow.
            batch = DeferWindowPos(batch, window(), nullptr, x, y, cx, cy, in.bits());
        }
        if (batch) EndDeferWindowPos(batch);
        break;
    }
    case 15: {
        // Tool registration through a well-formed structure with odd contents.
        static constexpr UINT sizes[] = {sizeof(TOOLINFOA), TTTOOLINFOA_V1_SIZE, 0, 12, 1000};
        static constexpr UINT messages[] = {TTM_ADDTOOLA, TTM_DELTOOLA, TTM_UPDATETIPTEXTA,
                                            TTM_NEWTOOLRECTA, TTM_GETTOOLINFOA, TTM_SETTOOLINFOA,
                                            TTM_GETTEXTA, TTM_ENUMTOOLSA, TTM_GETCURRENTTOOLA};
        std::array<char, 1024> text_buffer{};
        TOOLINFOA ti{};
        const UINT message = messages[in.u8() % std::size(messages)];
        ti.cbSize = sizes[in.u8() % std::size(sizes)];
        if (ti.cbSize > sizeof ti) ti.cbSize = sizeof ti; // a larger claim is the caller's fault
        ti.uFlags = in.bits();
        ti.hwnd = window();
        // With TTF_IDISHWND the id is a window handle, without it a plain number.
        ti.uId = (ti.uFlags & TTF_IDISHWND) ? pick(Kind::window) : in.u8();
        ti.rect = rect();
        const std::uint8_t t = in.u8() % 4;
        const bool reads_text = message == TTM_GETTEXTA || message == TTM_GETTOOLINFOA ||
                                message == TTM_ENUMTOOLSA || message == TTM_GETCURRENTTOOLA;
        // Messages that return text need memory they may write to, so they get text_buffer. The
        // others get null, LPSTR_TEXTCALLBACKA, which has the tooltip ask for the text later, or
        // one of the constant strings.
        if (reads_text) ti.lpszText = text_buffer.data();
        else ti.lpszText = t == 0 ? nullptr : t == 1 ? LPSTR_TEXTCALLBACKA : const_cast<LPSTR>(text());
        // TTM_ENUMTOOLSA takes the index of a tool here; the other messages get 0.
        const WPARAM wparam = message == TTM_ENUMTOOLSA ? in.u8() : 0;
        SendMessageA(window(), message, wparam, in.u8() < 16 ? 0 : reinterpret_cast<LPARAM>(&ti));
        break;
    }
    case 16: {
        // A relayed mouse message: the MSG is valid, its contents are not.
        MSG m{window(), scalar_messages[in.u8() % std::size(scalar_messages)].message,
              in.u8(), static_cast<LPARAM>(in.u32()), in.u32(), POINT{in.value(), in.value()}};
        static constexpr UINT mouse[] = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN};
        // Half the messages are replaced by mouse messages, the sort a tooltip expects to have
        // relayed to it.
        if (in.flag()) m.message = mouse[in.u8() % std::size(mouse)];
        SendMessageA(window(), TTM_RELAYEVENT, 0, in.u8() < 16 ? 0 : reinterpret_cast<LPARAM>(&m));
        break;
    }
    case 17: {
        // Text through the message interface, with buffers that match what is claimed.
        char buffer[64];
        if (in.flag()) SendMessageA(window(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text()));
        else SendMessageA(window(), WM_GETTEXT, in.u8() % (sizeof buffer + 1), reinterpret_cast<LPARAM>(buffer));
        break;
    }
    case 18: {
        // Half the time a GDI object is passed where an event or another kernel handle is
        // expected.
        const HANDLE h = reinterpret_cast<HANDLE>(in.flag() ? pick(Kind::event) : pick_object());
        switch (in.u8() % 4) {
        case 0:
            if (!full()) add(Kind::event, CreateEventA(nullptr, in.flag(), in.flag(), nullptr));
            break;
        case 1: forget(reinterpret_cast<std::uintptr_t>(h), CloseHandle(h)); break;
        // A timeout of 0 tests the handle without waiting, so an event that is not set cannot
        // stall the run.
        case 2: WaitForSingleObject(h, 0); break;
        default: SetEvent(h); break;
        }
        break;
    }
    // TRUE puts the default system menu back, FALSE fetches the window's own copy. The menu
    // belongs to the window, so it is not pooled.
    case 19: GetSystemMenu(window(), in.flag()); break;
    default: break;
    }
}

// Performs one menu operation; run() passes 0 to 12. The arguments are read before the switch, so
// an operation spends those input bytes even if it uses none of them.
void Harness::menu_op(std::uint8_t op) {
    const HMENU m = object<HMENU>(Kind::menu);
    // Flags without MF_BITMAP and MF_OWNERDRAW unless the pointer argument is harmless for them.
    const UINT flags = in.u8() < 200 ? (in.u32() & ~0x100u) : in.u32();
    const UINT position = in.u8() < 200 ? in.u8() % 8 : in.u32();
    // With MF_POPUP the id is the handle of a submenu. It may be the very menu being changed, or
    // one that already hangs in another menu.
    const UINT_PTR id = (flags & MF_POPUP) ? pick(Kind::menu) : in.bits();
    // With either flag the last argument is not a string, so no text pointer is passed.
    const char* s = (flags & (MF_BITMAP | MF_OWNERDRAW)) ? nullptr : text();
    switch (op) {
    case 0:
        if (!full()) add(Kind::menu, in.flag() ? CreateMenu() : CreatePopupMenu());
        break;
    case 1: AppendMenuA(m, flags, id, s); break;
    case 2: InsertMenuA(m, position, flags, id, s); break;
    case 3: ModifyMenuA(m, position, flags, id, s); break;
    case 4: EnableMenuItem(m, position, in.bits()); break;
    case 5: CheckMenuItem(m, position, in.bits()); break;
    case 6: GetMenuState(m, position, in.bits()); break;
    case 7: GetMenuItemID(m, static_cast<int>(position)); break;
    case 8: GetSubMenu(m, static_cast<int>(position)); break;
    // DeleteMenu() also destroys a submenu the item opens, while RemoveMenu() below merely
    // detaches it.
    case 9: DeleteMenu(m, position, in.bits()); break;
    case 10: RemoveMenu(m, position, in.bits()); break;
    // Submenus are destroyed along with the menu, but only the menu's own entry is marked; theirs
    // stay live in the pool with stale handles.
    case 11: forget(reinterpret_cast<std::uintptr_t>(m), DestroyMenu(m)); break;
    default: IsMenu(m); break;
    }
}

// Fetches and dispatches at most 1 to 32 messages. The bound matters because handling a message
// can bring up new ones.
void Harness::pump() {
    MSG m;
    const int limit = 1 + in.u8() % 32;
    for (int i = 0; i < limit && PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE); ++i) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
}

void Harness::run() {
    // The end of the input is tested between operations only. One that has started runs to its end
    // on zeros, and 256 operations bound the work for long inputs.
    for (int steps = 0; !in.empty() && steps < 256; ++steps) {
        const std::uint8_t op = in.u8();
        // The opcode's range chooses the group and the remainder the operation: 40 is gdi_op(3),
        // 130 is window_op(18) and 220 is menu_op(12). Changing a bound, a remainder or a case
        // number gives inputs saved earlier a different meaning.
        if (op < 112) {
            // Entries do not leave the pool, so once it is full operations 0 to 10 are skipped for
            // the rest of the input: opcode 45 is operation 8 and is dropped, opcode 50 is
            // operation 13 and still runs.
            if (!full() || op % 37 > 10) gdi_op(op % 37);
        } else if (op < 208) {
            window_op((op - 112) % 20);
        } else {
            menu_op((op - 208) % 13);
        }
    }
}

// Frees what is still marked live, in an order that matters: DCs, then windows, then timers and
// queued messages, and last the objects that DCs and windows may have been using.
void Harness::clean_up() {
    for (Entry& e : pool) {
        if (!e.live) continue;
        // DCs go first because a GDI object should not be deleted while it is selected in one, and
        // because ReleaseDC() needs the owner window, which is destroyed further down.
        if (e.kind == Kind::window_dc) ReleaseDC(e.owner, reinterpret_cast<HDC>(e.value));
        if (e.kind == Kind::memory_dc) DeleteDC(reinterpret_cast<HDC>(e.value));
    }
    ReleaseCapture();
    // Newest first, so a child usually goes before the parent it was created under. For one that
    // went with its parent the call just fails.
    for (auto it = pool.rbegin(); it != pool.rend(); ++it)
        if (it->live && it->kind == Kind::window) DestroyWindow(reinterpret_cast<HWND>(it->value));
    for (UINT_PTR id : thread_timers) KillTimer(nullptr, id);
    // What was posted to the thread or left for destroyed windows goes now; a window that
    // survived (it may belong to a destroyed parent) would show up here as an error.
    MSG m;
    // The messages are removed but not dispatched. The count is bounded because a WM_PAINT is not
    // taken off the queue by PeekMessageA() and would come back for as long as its window needs
    // painting.
    for (int i = 0; i < 4096 && PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE); ++i) {}
    // By now no DC or window from the pool should still be using these objects. A menu that was
    // attached to a window went with it, and DestroyMenu() then fails.
    for (Entry& e : pool) {
        if (!e.live) continue;
        switch (e.kind) {
        case Kind::bitmap:
        case Kind::brush:
        case Kind::pen:
        case Kind::font:
        case Kind::region: DeleteObject(reinterpret_cast<HGDIOBJ>(e.value)); break;
        case Kind::icon: DestroyIcon(reinterpret_cast<HICON>(e.value)); break;
        case Kind::menu: DestroyMenu(reinterpret_cast<HMENU>(e.value)); break;
        case Kind::event: CloseHandle(reinterpret_cast<HANDLE>(e.value)); break;
        // DCs and windows were dealt with above, though their entries are still marked live.
        default: break;
        }
    }
}

void register_frame_class() {
    // The initialiser of a static local runs once in the process, so the class is registered for
    // the first input and kept for those that follow.
    static const bool registered = [] {
        WNDCLASSA cls{};
        cls.lpfnWndProc = &frame_proc;
        cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
        cls.lpszClassName = "fuzz_frame";
        return RegisterClassA(&cls) != 0;
    }();
    (void)registered;
}

} // namespace

// fontconfig keeps its configuration for the life of the process, as the layer's font cache
// does; its first use is not a leak of the input that made it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

// The fuzzer calls this again and again in one process, so what an input makes has to live in its
// own Harness and be freed before the return. Failures show up as crashes or sanitizer reports;
// the result is 0 in either case.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    register_frame_class();
    InitCommonControls();
    // Sets in, pool, thread_timers and scratch by position.
    Harness h{Bytes(data, size), {}, {}, {}};
    h.run();
    h.clean_up();
    return 0;
}
