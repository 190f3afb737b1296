// Dialog templates written byte by byte in the platform's two layouts, as a resource compiler
// or a program building one in memory would.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <platform/win32/dialog.h>

namespace dialog_test {

// A menu, class or text field: a string, or an ordinal (0xFFFF then the id).
struct Field {
    // When set, it wins over text: Writer::field writes 0xFFFF and this id. With no ordinal and an
    // empty text the field is a single zero word.
    std::optional<std::uint16_t> ordinal;
    std::string text;
};
inline Field ordinal(std::uint16_t id) { return Field{id, {}}; }
inline Field text(std::string s) { return Field{std::nullopt, std::move(s)}; }

struct Item {
    DWORD style = WS_CHILD | WS_VISIBLE;
    DWORD ex_style = 0;
    DWORD help_id = 0;
    short x = 0, y = 0, cx = 10, cy = 10;
    DWORD id = 0;
    Field window_class = ordinal(0x80);
    Field text{};
    // Holds the data alone; bytes_of puts the size word in front.
    std::vector<std::uint8_t> creation_data{};
};

struct Dialog {
    bool extended = true;
    // DS_SETFONT makes bytes_of write the font block, so a test that clears it also drops point
    // size, weight, italic, charset and face.
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    DWORD ex_style = 0;
    DWORD help_id = 0;
    short x = 0, y = 0, cx = 100, cy = 50;
    Field menu{};
    Field window_class{};
    std::string caption = "Dialog";
    std::uint16_t point_size = 8;
    std::uint16_t weight = 400;
    bool italic = false;
    std::uint8_t charset = 1;
    std::string face = "MS Sans Serif";
    std::vector<Item> items{};
};

class Writer {
public:
    std::vector<std::uint8_t> bytes;

    // Writes the low byte first whatever the host's byte order: 0x1234 becomes 34 12.
    void word(std::uint16_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void dword(std::uint32_t v) {
        word(static_cast<std::uint16_t>(v & 0xFFFF));
        word(static_cast<std::uint16_t>(v >> 16));
    }
    // ASCII, or UTF-8 of the Basic Multilingual Plane.
    void string(const std::string& s) {
        for (std::size_t i = 0; i < s.size();) {
            // The cast matters where char is signed: there 0xC3 would be negative and fail the
            // lead byte comparisons below.
            const auto c = static_cast<unsigned char>(s[i]);
            std::uint16_t unit = c;
            std::size_t length = 1;
            if (c >= 0xE0) {
                // Reads two bytes past the lead byte, so the caller must pass complete sequences.
                unit = static_cast<std::uint16_t>(((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F));
                length = 3;
            } else if (c >= 0xC0) {
                // For example C3 A9 gives (3 << 6) | 0x29 = 0xE9, one unit from two bytes.
                unit = static_cast<std::uint16_t>(((c & 0x1F) << 6) | (s[i + 1] & 0x3F));
                length = 2;
            }
            word(unit);
            i += length;
        }
        word(0);
    }
    void field(const Field& f) {
        if (f.ordinal) {
            word(0xFFFF);
            word(*f.ordinal);
        } else if (f.text.empty()) {
            word(0);
        } else {
            string(f.text);
        }
    }
    // Pads with up to three zero bytes, counted from the start of the template. The offsets match
    // real addresses only if the buffer itself starts on a four-byte boundary, which Aligned
    // provides.
    void align() {
        while (bytes.size() % 4) bytes.push_back(0);
    }
};

inline std::vector<std::uint8_t> bytes_of(const Dialog& d) {
    Writer w;
    if (d.extended) {
        // The words 1 and 0xFFFF mark the extended layout; the plain one starts directly with its
        // style. The extended layout also puts the extended style before the style, here and in
        // each item.
        w.word(1);
        w.word(0xFFFF);
        w.dword(d.help_id);
        w.dword(d.ex_style);
        w.dword(d.style);
    } else {
        w.dword(d.style);
        w.dword(d.ex_style);
    }
    w.word(static_cast<std::uint16_t>(d.items.size()));
    for (short v : {d.x, d.y, d.cx, d.cy}) w.word(static_cast<std::uint16_t>(v));
    w.field(d.menu);
    w.field(d.window_class);
    w.string(d.caption);
    if (d.style & DS_SETFONT) {
        w.word(d.point_size);
        if (d.extended) {
            w.word(d.weight);
            w.bytes.push_back(d.italic ? 1 : 0);
            w.bytes.push_back(d.charset);
        }
        w.string(d.face);
    }
    for (const Item& item : d.items) {
        // Padding goes before each item and not after the last, so the output ends with the last
        // item's own bytes. The truncation test and the size word patch in template_test.cpp
        // depend on that.
        w.align();
        if (d.extended) {
            w.dword(item.help_id);
            w.dword(item.ex_style);
            w.dword(item.style);
        } else {
            w.dword(item.style);
            w.dword(item.ex_style);
        }
        for (short v : {item.x, item.y, item.cx, item.cy}) w.word(static_cast<std::uint16_t>(v));
        if (d.extended) {
            w.dword(item.id);
        } else {
            w.word(static_cast<std::uint16_t>(item.id));
        }
        w.field(item.window_class);
        w.field(item.text);
        const std::size_t extra = item.creation_data.size();
        // The plain count includes the size word itself and the extended count does not: three
        // data bytes give 5 or 3. Without data both write 0.
        w.word(static_cast<std::uint16_t>(extra == 0 ? 0 : d.extended ? extra : extra + 2));
        w.bytes.insert(w.bytes.end(), item.creation_data.begin(), item.creation_data.end());
    }
    return w.bytes;
}

// Template bytes aligned as the Indirect calls need them.
struct Aligned {
    // Rounds up to whole words, so 5 bytes take 2 words, and the unused tail stays zero.
    explicit Aligned(const std::vector<std::uint8_t>& b) : words((b.size() + 3) / 4) {
        std::copy(b.begin(), b.end(), reinterpret_cast<std::uint8_t*>(words.data()));
    }
    // The pointer borrows from words and is valid only while this object lives.
    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words.data()); }
    std::vector<std::uint32_t> words;
};

} // namespace dialog_test
