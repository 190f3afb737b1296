/*
 * Implements the string class over one std::string, data_, which the methods edit in place or copy
 * substrings from. Positions and counts are ints: the slicing and editing methods clamp them to
 * the text, while searches and single-character access refuse those out of range. Where an LPCSTR
 * is taken as a whole value, it may also be a resource id, which is loaded through LoadString. A
 * caller that writes through GetBuffer must call ReleaseBuffer afterwards, so that the length
 * matches the text again.
 */
#include <platform/afx/CString.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// Negative values become 0 before the cast, which would otherwise turn -1 into a huge size. With
// size 5, -1 gives 0, 3 stays 3 and 9 gives 5.
std::size_t clamp_index(int index, std::size_t size) {
    return index < 0 ? 0 : std::min(static_cast<std::size_t>(index), size);
}

// Null also passes IS_INTRESOURCE, as its high bits are zero, so it is ruled out first and callers
// can treat it as empty text.
bool is_resource_id(LPCSTR text) { return text && IS_INTRESOURCE(text); }

} // namespace

// A resource id whose string is not found leaves the new object empty.
CString::CString(LPCSTR text) {
    if (is_resource_id(text))
        LoadString(LOWORD(reinterpret_cast<ULONG_PTR>(text)));
    else if (text)
        data_ = text;
}

// Copying stops at `length` or at the first NUL, whichever comes first, so `text` needs no
// terminator within `length`: ("abc", 10) gives "abc", ("abcdef", 2) gives "ab".
CString::CString(LPCSTR text, int length) {
    if (text && length > 0) data_.assign(text, strnlen(text, static_cast<std::size_t>(length)));
}

CString::CString(char ch, int repeat) {
    if (repeat > 0) data_.assign(static_cast<std::size_t>(repeat), ch);
}

CString& CString::operator=(LPCSTR text) {
    if (is_resource_id(text)) {
        // LoadString leaves the text alone when it finds nothing, so without this the old value
        // would survive a failed assignment.
        data_.clear();
        LoadString(LOWORD(reinterpret_cast<ULONG_PTR>(text)));
    } else {
        data_ = text ? text : "";
    }
    return *this;
}

CString& CString::operator=(char ch) {
    data_.assign(1, ch);
    return *this;
}

CString& CString::operator+=(const CString& text) {
    data_ += text.data_;
    return *this;
}

// Unlike construction and assignment, appending does not load resource ids: they add nothing, as
// null does.
CString& CString::operator+=(LPCSTR text) {
    if (text && !is_resource_id(text)) data_ += text;
    return *this;
}

CString& CString::operator+=(char ch) {
    data_ += ch;
    return *this;
}

// The terminator's position counts as out of range too. The 0 returned there looks the same as a
// NUL stored in the text.
char CString::GetAt(int index) const {
    if (index < 0 || index >= GetLength()) return 0;
    return data_[static_cast<std::size_t>(index)];
}

void CString::SetAt(int index, char ch) {
    if (index >= 0 && index < GetLength()) data_[static_cast<std::size_t>(index)] = ch;
}

// Null compares as empty text. The comparison stops at the first NUL, even if data_ continues
// after it.
int CString::Compare(LPCSTR text) const { return std::strcmp(data_.c_str(), text ? text : ""); }

int CString::CompareNoCase(LPCSTR text) const {
    return ::strcasecmp(data_.c_str(), text ? text : "");
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

// The count is clamped against what remains after `start`, which cannot underflow because `start`
// is at most the size. On "hello", Mid(3, 10) gives start 3 and length 2, so "lo"; Mid(9, 1) gives
// an empty string.
CString CString::Mid(int first, int count) const {
    const std::size_t start = clamp_index(first, data_.size());
    const std::size_t length = clamp_index(count, data_.size() - start);
    return CString(data_.substr(start, length));
}

CString CString::Left(int count) const { return CString(data_.substr(0, clamp_index(count, data_.size()))); }

// Clamping first keeps the subtraction from wrapping: on "hello", 2 starts at 3 and gives "lo",
// while 9 becomes 5 and gives the whole text.
CString CString::Right(int count) const {
    const std::size_t length = clamp_index(count, data_.size());
    return CString(data_.substr(data_.size() - length));
}

int CString::Find(char ch, int start) const {
    if (start < 0 || start > GetLength()) return -1;
    const auto at = data_.find(ch, static_cast<std::size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

// A start equal to the length is allowed: empty text is found there, anything else gives -1.
int CString::Find(LPCSTR text, int start) const {
    if (!text || start < 0 || start > GetLength()) return -1;
    const auto at = data_.find(text, static_cast<std::size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const {
    const auto at = data_.rfind(ch);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Replace(char old_ch, char new_ch) {
    int count = 0;
    for (char& c : data_)
        if (c == old_ch) {
            c = new_ch;
            ++count;
        }
    return count;
}

// An empty search text would match everywhere, so it replaces nothing. Null as the new text
// deletes the matches.
int CString::Replace(LPCSTR old_text, LPCSTR new_text) {
    if (!old_text || !*old_text) return 0;
    const std::string from(old_text), to(new_text ? new_text : "");
    int count = 0;
    // The search resumes behind the inserted text, so a replacement containing the search text
    // cannot loop forever. Replacing "a" by "aa" in "aba" matches at 0, resumes at 2, matches at 3
    // and ends with "aabaa" and a count of 2.
    for (std::size_t at = data_.find(from); at != std::string::npos;
         at = data_.find(from, at + to.size())) {
        data_.replace(at, from.size(), to);
        ++count;
    }
    return count;
}

int CString::Remove(char ch) {
    const auto before = data_.size();
    std::erase(data_, ch);
    return static_cast<int>(before - data_.size());
}

int CString::Insert(int index, char ch) {
    data_.insert(clamp_index(index, data_.size()), 1, ch);
    return GetLength();
}

// A negative index inserts at the front and one past the end appends. The new length is returned
// even when null inserts nothing.
int CString::Insert(int index, LPCSTR text) {
    if (text) data_.insert(clamp_index(index, data_.size()), text);
    return GetLength();
}

int CString::Delete(int index, int count) {
    const std::size_t start = clamp_index(index, data_.size());
    data_.erase(start, clamp_index(count, data_.size() - start));
    return GetLength();
}

void CString::MakeUpper() {
    // toupper is undefined for negative values other than EOF, which a plain char above 0x7F can
    // be, hence the cast to unsigned char.
    for (char& c : data_) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

void CString::MakeLower() {
    for (char& c : data_) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

void CString::MakeReverse() { std::reverse(data_.begin(), data_.end()); }

void CString::TrimLeft() {
    const auto first = data_.find_first_not_of(" \t\r\n\v\f");
    // Text made of nothing but white space has no first character to keep and is erased whole.
    data_.erase(0, first == std::string::npos ? data_.size() : first);
}

void CString::TrimRight() {
    const auto last = data_.find_last_not_of(" \t\r\n\v\f");
    data_.erase(last == std::string::npos ? 0 : last + 1);
}

// Growing fills with NULs and counts them in the length: GetBuffer(100) on "abc" makes GetLength
// 100 until ReleaseBuffer cuts it back. The pointer is good only until another call changes the
// string's storage.
LPSTR CString::GetBuffer(int min_length) {
    if (min_length > GetLength()) data_.resize(static_cast<std::size_t>(min_length));
    return data_.data();
}

LPSTR CString::GetBufferSetLength(int length) {
    data_.resize(static_cast<std::size_t>(std::max(length, 0)));
    return data_.data();
}

// A negative length means up to the first NUL. A larger length than the buffer's is clamped, so
// this never extends the text.
void CString::ReleaseBuffer(int new_length) {
    const std::size_t length = new_length < 0 ? std::strlen(data_.c_str())
                                              : clamp_index(new_length, data_.size());
    data_.resize(length);
}

void CString::FormatV(LPCTSTR format, va_list args) {
    if (!format) {
        data_.clear();
        return;
    }
    va_list measure;
    // The measuring pass uses up its argument list, so it works on a copy and leaves `args` for
    // the pass that writes.
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length < 0) {
        data_.clear();
        return;
    }
    // Formatting into a separate string keeps data_ intact meanwhile, so the arguments may point
    // into this very string.
    std::string out(static_cast<std::size_t>(length), '\0');
    std::vsnprintf(out.data(), out.size() + 1, format, args);
    data_ = std::move(out);
}

CString operator+(const CString& a, const CString& b) { return CString(a) += b; }
CString operator+(const CString& a, LPCSTR b) { return CString(a) += b; }
// The left operand goes through the LPCSTR constructor, so null counts as empty and a resource id
// is loaded.
CString operator+(LPCSTR a, const CString& b) { return CString(a) += b; }
CString operator+(const CString& a, char b) { return CString(a) += b; }
CString operator+(char a, const CString& b) { return CString(a) += b; }

bool operator==(const CString& a, const CString& b) { return a.str() == b.str(); }
bool operator==(const CString& a, LPCSTR b) { return a.Compare(b) == 0; }
bool operator<(const CString& a, const CString& b) { return a.str() < b.str(); }
bool operator<(const CString& a, LPCSTR b) { return a.Compare(b) < 0; }
// The operands are swapped for Compare, so the test is turned round: a < b exactly when b > a.
bool operator<(LPCSTR a, const CString& b) { return b.Compare(a) > 0; }
