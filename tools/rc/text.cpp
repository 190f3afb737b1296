/*
 * Turns the raw text of string tokens into UTF-16 or code page bytes, and converts between UTF-16
 * and UTF-8. One walker applies the escapes and hands its results to a sink as bytes or as whole
 * UTF-16 units. decode_string's sink holds bytes back and converts them in runs through to_utf16,
 * while decode_bytes's sink keeps them unconverted. Malformed UTF-8 fails at the location the
 * caller passes in.
 */
#include "text.h"

#include <algorithm>
#include <cctype>

namespace rc {
namespace {

// Code points of 0x80-0x9F in Windows-1252; the five unassigned bytes map to themselves, as
// the platform's conversion does.
constexpr char16_t windows_1252_high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Expects a valid code point. One past U+FFFF becomes a surrogate pair: U+1F600 less 0x10000 is
// 0xF600, which gives 0xD83D and 0xDE00.
void append_code_point(std::u16string& out, char32_t c) {
    if (c >= 0x10000) {
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
        out += static_cast<char16_t>(c);
    }
}

void append_utf8(std::u16string& out, std::string_view bytes, const Location& where) {
    for (std::size_t i = 0; i < bytes.size();) {
        auto b = static_cast<unsigned char>(bytes[i]);
        // The lead byte's high bits tell how many bytes follow; -1 marks a stray continuation byte
        // or an invalid lead.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        // Checking the sequence's last index here lets the loop below read without bounds tests.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= bytes.size()) {
            fail(where, "malformed UTF-8 in string");
        }
        // The mask keeps the lead's payload bits: 5, 4 or 3 of them for 1, 2 or 3 extra bytes. E2
        // 82 AC starts as 2, becomes 0x82, then 0x20AC.
        char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) fail(where, "malformed UTF-8 in string");
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF have no UTF-16 form.
        constexpr char32_t shortest[] = {0, 0x80, 0x800, 0x10000};
        if (c < shortest[extra] || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF) {
            fail(where, "malformed UTF-8 in string");
        }
        append_code_point(out, c);
        i += static_cast<std::size_t>(extra) + 1;
    }
}

// The caller must have checked that c is a hex digit; either case works, so 'F' and 'f' both give
// 15.
int hex_value(char c) {
    if (std::isdigit(static_cast<unsigned char>(c))) return c - '0';
    return std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
}

// Applies escapes. A wide string's \x escape names a UTF-16 unit directly; everything else
// is a byte of the code page.
template <class Sink>
void walk_escapes(const Token& token, Sink&& sink) {
    const std::string& s = token.text;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c != '\\' && c != '"') {
            // Plain text goes through in runs; a script's strings may be megabytes.
            const std::size_t end = std::min(s.find_first_of("\\\"", i), s.size());
            sink.bytes(std::string_view(s).substr(i, end - i));
            // Stops on the run's last character because the loop's own ++i moves on to the quote
            // or backslash. The run holds at least the character at i, so end - 1 never falls
            // below i.
            i = end - 1;
            continue;
        }
        // A doubled quote stands for one quote character.
        if (c == '"' && i + 1 < s.size() && s[i + 1] == '"') {
            sink.byte('"');
            ++i;
            continue;
        }
        // A lone quote, or a backslash with nothing after it, stands for itself.
        if (c != '\\' || i + 1 == s.size()) {
            sink.byte(c);
            continue;
        }
        char e = s[++i];
        switch (e) {
        case 'a': sink.byte('\a'); break;
        case 'b': sink.byte('\b'); break;
        case 'f': sink.byte('\f'); break;
        case 'n': sink.byte('\n'); break;
        case 'r': sink.byte('\r'); break;
        case 't': sink.byte('\t'); break;
        case 'v': sink.byte('\v'); break;
        case '\\': case '"': case '\'': case '?': sink.byte(e); break;
        case 'x': {
            unsigned value = 0;
            // The digit limit decides where the escape ends: \x412 is the byte 0x41 and then the
            // text "2" in a narrow string, but the single unit 0x0412 in a wide one. With no
            // digits the value is 0.
            std::size_t max_digits = token.wide ? 4 : 2, n = 0;
            while (n < max_digits && i + 1 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1]))) {
                value = value * 16 + static_cast<unsigned>(hex_value(s[++i]));
                ++n;
            }
            if (token.wide) sink.unit(static_cast<char16_t>(value));
            else sink.byte(static_cast<char>(value));
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                unsigned value = static_cast<unsigned>(e - '0');
                // At most three octal digits are taken, counting the one already read, so \1012 is
                // 0x41 followed by "2".
                for (int n = 1; n < 3 && i + 1 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '7'; ++n) {
                    value = value * 8 + static_cast<unsigned>(s[++i] - '0');
                }
                if (token.wide) sink.unit(static_cast<char16_t>(value));
                else sink.byte(static_cast<char>(value));
            } else {
                // An unknown escape keeps its backslash.
                sink.byte('\\');
                sink.byte(e);
            }
        }
    }
}

} // namespace

bool is_supported_code_page(int code_page) {
    return code_page == code_page_windows_1252 || code_page == code_page_utf8;
}

std::u16string to_utf16(std::string_view bytes, int code_page, const Location& where) {
    std::u16string out;
    if (code_page == code_page_utf8) {
        append_utf8(out, bytes, where);
        return out;
    }
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        // Outside 0x80-0x9F a Windows-1252 byte equals its code point: 0xE9 is U+00E9, while 0x80
        // goes through the table to U+20AC.
        out += b >= 0x80 && b < 0xA0 ? windows_1252_high[b - 0x80] : static_cast<char16_t>(b);
    }
    return out;
}

std::string to_utf8(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // Only a high surrogate directly followed by a low one is joined; 0xD83D 0xDE00 becomes
        // U+1F600, written as F0 9F 98 80.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u16string decode_string(const Token& token) {
    struct Sink {
        const Token& token;
        // Bytes wait here because a character may be spread over several escapes: in UTF-8,
        // \xE2\x82\xAC is valid only when its three bytes are converted together.
        std::string pending;
        std::u16string out;
        void byte(char c) { pending += c; }
        void bytes(std::string_view b) { pending += b; }
        void unit(char16_t u) {
            // Earlier bytes must be converted first, or the unit would land ahead of the text
            // before it.
            flush();
            out += u;
        }
        void flush() {
            out += to_utf16(pending, token.code_page, token.where);
            pending.clear();
        }
    } sink{token, {}, {}};
    walk_escapes(token, sink);
    // Converts whatever followed the last unit; without it a string with no wide numeric escape
    // would come out empty.
    sink.flush();
    return sink.out;
}

std::string decode_bytes(const Token& token) {
    struct Sink {
        std::string out;
        void byte(char c) { out += c; }
        void bytes(std::string_view b) { out += b; }
        void unit(char16_t u) { out += static_cast<char>(u); }
    } sink;
    walk_escapes(token, sink);
    return sink.out;
}

std::u16string upper_ascii(std::u16string text) {
    for (char16_t& c : text) {
        // Only a to z change; accented and other letters keep their case.
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return text;
}

} // namespace rc
