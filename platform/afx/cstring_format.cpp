// printf-style formatting over typed arguments. Each conversion is checked against the
// argument actually passed and handed to snprintf with a matching C type:
// - d i u o x X: no length (or h, hh) reads the low 32 bits (16, 8), as the 32-bit platform
//   would; l, ll, I64, I, z, j, t read the argument at its own width. Pointers give their
//   full value.
// - s takes const char*, CString or std::string (NULL prints "(null)"); c a character;
//   p prints the pointer in upper-case hex, zero-padded to the pointer width.
// - e E f g G a A take floating values, or integers converted.
// - A conversion whose argument is missing prints nothing; one whose argument has the wrong
//   kind prints "(invalid)". %n is not supported and prints nothing.
#include <platform/afx/CString.h>

#include <cstdio>
#include <cstring>
#include <string_view>

namespace platform::afx::detail {

namespace {

using Kind = FormatArgument::Kind;

struct Spec {
    std::string flags;
    int width = -1;
    int precision = -1;
    int bits = 32;  // how much of an integer argument the conversion reads
    bool full_width = false;
    char conversion = 0;
};

template <class... Values>
void append_c(std::string& out, const std::string& c_format, Values... values) {
    const int length = std::snprintf(nullptr, 0, c_format.c_str(), values...);
    if (length <= 0) return;
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(length));
    std::snprintf(out.data() + at, static_cast<std::size_t>(length) + 1, c_format.c_str(), values...);
}

std::string c_format(const Spec& spec, std::string_view length, char conversion) {
    std::string f = "%" + spec.flags;
    if (spec.width >= 0) f += std::to_string(spec.width);
    if (spec.precision >= 0) f += "." + std::to_string(spec.precision);
    f += length;
    f += conversion;
    return f;
}

unsigned long long raw_bits(const FormatArgument& a) {
    switch (a.kind) {
    case Kind::signed_integer: return static_cast<unsigned long long>(a.i);
    case Kind::unsigned_integer: return a.u;
    case Kind::pointer: return reinterpret_cast<std::uintptr_t>(a.p);
    default: return 0;
    }
}

bool is_integer_like(const FormatArgument& a) {
    return a.kind == Kind::signed_integer || a.kind == Kind::unsigned_integer ||
           a.kind == Kind::pointer;
}

// The bits a conversion reads, sign-extended or not.
long long as_signed(const FormatArgument& a, const Spec& spec) {
    const int bits = a.kind == Kind::pointer ? 64 : spec.full_width ? a.bits : spec.bits;
    const unsigned long long value = raw_bits(a);
    if (bits >= 64) return static_cast<long long>(value);
    const unsigned long long mask = (1ull << bits) - 1, sign = 1ull << (bits - 1);
    const unsigned long long low = value & mask;
    return static_cast<long long>((low ^ sign) - sign);
}

unsigned long long as_unsigned(const FormatArgument& a, const Spec& spec) {
    const int bits = a.kind == Kind::pointer ? 64 : spec.full_width ? a.bits : spec.bits;
    const unsigned long long value = raw_bits(a);
    return bits >= 64 ? value : value & ((1ull << bits) - 1);
}

void convert(std::string& out, const Spec& spec, const FormatArgument& a) {
    const char c = spec.conversion;
    switch (c) {
    case 'd':
    case 'i':
        if (!is_integer_like(a)) break;
        return append_c(out, c_format(spec, "ll", 'd'), as_signed(a, spec));
    case 'u':
    case 'o':
    case 'x':
    case 'X':
        if (!is_integer_like(a)) break;
        return append_c(out, c_format(spec, "ll", c), as_unsigned(a, spec));
    case 'c':
        if (a.kind != Kind::signed_integer && a.kind != Kind::unsigned_integer) break;
        return append_c(out, c_format(spec, "", 'c'), static_cast<int>(static_cast<unsigned char>(a.u)));
    case 's':
        if (a.kind == Kind::pointer && !a.p) return append_c(out, c_format(spec, "", 's'), "(null)");
        if (a.kind != Kind::text) break;
        return append_c(out, c_format(spec, "", 's'), a.s ? a.s : "(null)");
    case 'p':
        if (!is_integer_like(a)) break;
        return append_c(out, std::string("%0") + std::to_string(sizeof(void*) * 2) + "llX",
                        static_cast<unsigned long long>(raw_bits(a)));
    case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A': {
        double value;
        if (a.kind == Kind::floating)
            value = a.d;
        else if (a.kind == Kind::signed_integer)
            value = static_cast<double>(a.i);
        else if (a.kind == Kind::unsigned_integer)
            value = static_cast<double>(a.u);
        else
            break;
        return append_c(out, c_format(spec, "", c), value);
    }
    default: return;
    }
    out += "(invalid)";
}

// An integer argument consumed by '*'.
int star_value(const FormatArgument* arguments, std::size_t count, std::size_t& next) {
    if (next >= count) return 0;
    const FormatArgument& a = arguments[next++];
    return a.kind == Kind::signed_integer || a.kind == Kind::unsigned_integer
               ? static_cast<int>(a.i)
               : 0;
}

// Reads a length modifier at `p` into the conversion; returns the position after it.
const char* read_length(const char* p, Spec& spec) {
    struct Modifier {
        std::string_view text;
        int bits;
        bool full_width;
    };
    static constexpr Modifier modifiers[] = {
        {"I64", 64, true}, {"I32", 32, false}, {"hh", 8, false}, {"ll", 64, true},
        {"h", 16, false},  {"l", 64, true},    {"L", 64, true},  {"I", 64, true},
        {"z", 64, true},   {"j", 64, true},    {"t", 64, true},  {"q", 64, true},
    };
    for (const Modifier& m : modifiers)
        if (std::strncmp(p, m.text.data(), m.text.size()) == 0) {
            spec.bits = m.bits;
            spec.full_width = m.full_width;
            return p + m.text.size();
        }
    return p;
}

} // namespace

std::string format(const char* format, const FormatArgument* arguments, std::size_t count) {
    std::string out;
    if (!format) return out;
    std::size_t next = 0;
    for (const char* p = format; *p;) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        ++p;
        if (*p == '%') {
            out += *p++;
            continue;
        }
        Spec spec;
        while (*p && std::strchr("-+ #0", *p)) spec.flags += *p++;
        if (*p == '*') {
            spec.width = star_value(arguments, count, next);
            if (spec.width < 0) {
                spec.flags += '-';
                spec.width = -spec.width;
            }
            ++p;
        } else {
            for (spec.width = 0; *p >= '0' && *p <= '9'; ++p) spec.width = spec.width * 10 + (*p - '0');
            if (spec.width == 0) spec.width = -1;
        }
        if (*p == '.') {
            ++p;
            if (*p == '*') {
                spec.precision = star_value(arguments, count, next);
                ++p;
            } else {
                for (spec.precision = 0; *p >= '0' && *p <= '9'; ++p)
                    spec.precision = spec.precision * 10 + (*p - '0');
            }
        }
        p = read_length(p, spec);
        if (!*p) break;
        spec.conversion = *p++;
        if (spec.conversion == 'n') continue;
        if (next >= count) continue;
        convert(out, spec, arguments[next++]);
    }
    return out;
}

} // namespace platform::afx::detail
