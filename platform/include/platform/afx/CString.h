// The class library's string: 8-bit text (UTF-8 in this layer), value semantics.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>
#include <type_traits>

#include <platform/win32/resource.h>
#include <platform/win32/types.h>

class CString;

namespace platform::afx::detail {

// One argument of CString::Format, captured with its type, so that every conversion reads
// exactly what was passed: 64-bit values, pointers and CString objects are all safe.
struct FormatArgument {
    enum class Kind { signed_integer, unsigned_integer, floating, text, pointer };
    Kind kind;
    int bits = 64;
    union {
        long long i;
        unsigned long long u;
        double d;
        const char* s;
        const void* p;
    };

    template <class T>
        requires std::is_integral_v<T>
    FormatArgument(T value) : kind(std::is_signed_v<T> ? Kind::signed_integer : Kind::unsigned_integer),
                              bits(static_cast<int>(sizeof(T) * 8)) {
        if constexpr (std::is_signed_v<T>)
            i = value;
        else
            u = value;
    }
    template <class T>
        requires std::is_enum_v<T>
    FormatArgument(T value) : FormatArgument(static_cast<std::underlying_type_t<T>>(value)) {}
    FormatArgument(double value) : kind(Kind::floating), d(value) {}
    FormatArgument(const char* value) : kind(Kind::text), s(value) {}
    FormatArgument(const std::string& value) : kind(Kind::text), s(value.c_str()) {}
    FormatArgument(const CString& value);
    FormatArgument(std::nullptr_t) : kind(Kind::pointer), p(nullptr) {}
    // Character pointers are text, as %s expects; every other pointer is a pointer.
    template <class T>
    FormatArgument(T* value) {
        if constexpr (std::is_same_v<std::remove_cv_t<T>, char>) {
            kind = Kind::text;
            s = value;
        } else {
            kind = Kind::pointer;
            p = value;
        }
    }
};

// printf-style formatting over captured arguments; see docs/kernel.md for the conversions.
std::string format(const char* format, const FormatArgument* arguments, std::size_t count);

} // namespace platform::afx::detail

class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    // NULL gives an empty string; MAKEINTRESOURCE(id) loads string resource id, as in MFC.
    CString(LPCSTR text);
    CString(LPCSTR text, int length);
    CString(char ch, int repeat = 1);
    CString(const std::string& text) : data_(text) {}
    ~CString() = default;

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCSTR text);
    CString& operator=(char ch);

    CString& operator+=(const CString& text);
    CString& operator+=(LPCSTR text);
    CString& operator+=(char ch);

    int GetLength() const { return static_cast<int>(data_.size()); }
    BOOL IsEmpty() const { return data_.empty(); }
    void Empty() { data_.clear(); }
    operator LPCTSTR() const { return data_.c_str(); }

    // Out-of-range positions read 0 and are not written.
    char GetAt(int index) const;
    char operator[](int index) const { return GetAt(index); }
    void SetAt(int index, char ch);

    int Compare(LPCSTR text) const;
    int CompareNoCase(LPCSTR text) const;

    // Counts and positions are clamped to the string, as in MFC.
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;

    int Find(char ch, int start = 0) const;
    int Find(LPCSTR text, int start = 0) const;
    int ReverseFind(char ch) const;
    int Replace(char old_ch, char new_ch);
    int Replace(LPCSTR old_text, LPCSTR new_text);
    int Remove(char ch);
    int Insert(int index, char ch);
    int Insert(int index, LPCSTR text);
    int Delete(int index, int count = 1);

    void MakeUpper();
    void MakeLower();
    void MakeReverse();
    void TrimLeft();
    void TrimRight();

    // A writable buffer of at least `min_length` characters plus the terminator; after
    // writing, ReleaseBuffer sets the length (-1: up to the first NUL).
    LPSTR GetBuffer(int min_length);
    LPSTR GetBufferSetLength(int length);
    void ReleaseBuffer(int new_length = -1);

    // Loads string resource `id`; FALSE (and the string unchanged) if there is none. (With the
    // platform's headers the name is LoadStringA, as in MFC.)
    BOOL LoadString(UINT id);

    template <class... Args>
    void Format(LPCTSTR format, const Args&... args) {
        const platform::afx::detail::FormatArgument captured[] = {args..., 0};
        data_ = platform::afx::detail::format(format, captured, sizeof...(Args));
    }
    template <class... Args>
    void Format(UINT format_id, const Args&... args) {
        CString format;
        if (format.LoadString(format_id)) Format(static_cast<LPCTSTR>(format), args...);
    }
    // A C va_list carries no types: the conversions follow this build's C rules (long and
    // pointers are 64-bit), so prefer Format.
    void FormatV(LPCTSTR format, va_list args);

    const std::string& str() const { return data_; }

private:
    std::string data_;
};

inline platform::afx::detail::FormatArgument::FormatArgument(const CString& value)
    : kind(Kind::text), s(static_cast<LPCTSTR>(value)) {}

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, LPCSTR b);
CString operator+(LPCSTR a, const CString& b);
CString operator+(const CString& a, char b);
CString operator+(char a, const CString& b);

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, LPCSTR b);
bool operator<(const CString& a, const CString& b);
bool operator<(const CString& a, LPCSTR b);
bool operator<(LPCSTR a, const CString& b);
inline bool operator!=(const CString& a, const CString& b) { return !(a == b); }
inline bool operator!=(const CString& a, LPCSTR b) { return !(a == b); }
inline bool operator>(const CString& a, const CString& b) { return b < a; }
inline bool operator<=(const CString& a, const CString& b) { return !(b < a); }
inline bool operator>=(const CString& a, const CString& b) { return !(a < b); }
