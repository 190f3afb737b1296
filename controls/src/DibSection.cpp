/*
 * Keeps a bitmap as one heap block: header, colour table, then pixel rows. A .bmp file has the
 * same order after its file header, so Save writes the block in one piece. Create must succeed
 * before the other calls have anything to work on; until then the editing methods return at once.
 * Edits touch only that block, while Draw copies the pixels into a separate GDI section and blits
 * from there. Destroy brings the object back to its empty state, and Create starts with it.
 */
#include <controls/DibSection.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr DWORD kHeaderSize = sizeof(BITMAPINFOHEADER);
constexpr DWORD kFileHeaderSize = sizeof(BITMAPFILEHEADER);
static_assert(kHeaderSize == 40 && kFileHeaderSize == 14);

WORD ColorCountFor(WORD nBitCount) {
    switch (nBitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

bool IsSupportedBitCount(WORD nBitCount) {
    switch (nBitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: return true;
    default: return false;
    }
}

RGBQUAD* ColorTable(BITMAPINFO* pBMI) {
    return reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(pBMI) + pBMI->bmiHeader.biSize);
}

} // namespace

CDibSection::CDibSection()
    : m_pBMI(nullptr), m_bih{}, m_nStride(0), m_nColors(0), m_hBitmap(nullptr), m_hDC(nullptr),
      m_pBits(nullptr) {}

CDibSection::~CDibSection() { Destroy(); }

// Every handle, pointer and size is cleared, so a second call has nothing left to release and the
// getters report an empty bitmap. m_pBits is not freed here: its memory belongs to m_hBitmap and
// goes with it.
void CDibSection::Destroy() {
    if (m_hDC) DeleteDC(m_hDC);
    if (m_hBitmap) DeleteObject(m_hBitmap);
    std::free(m_pBMI);
    m_pBMI = nullptr;
    m_hDC = nullptr;
    m_hBitmap = nullptr;
    m_pBits = nullptr;
    m_bih = BITMAPINFOHEADER{};
    m_nStride = 0;
    m_nColors = 0;
}

BITMAPINFO* CDibSection::Create(int nWidth, int nHeight, WORD nBitCount) {
    Destroy();
    if (nWidth <= 0 || nHeight <= 0 || !IsSupportedBitCount(nBitCount)) return nullptr;
    const WORD nColors = ColorCountFor(nBitCount);
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits need (120 + 31) / 32 * 4 = 16
    // bytes. The sum is done in 64 bits, which holds even the largest int width and height, so the
    // size check below sees the true total.
    const auto nStride = (static_cast<unsigned long long>(nWidth) * nBitCount + 31) / 32 * 4;
    const unsigned long long nImage = nStride * static_cast<unsigned long long>(nHeight);
    const unsigned long long nTotal = kHeaderSize + 4ull * nColors + nImage;
    // Every size is a DWORD in the header and the file.
    if (nTotal + kFileHeaderSize > 0xFFFFFFFFull) return nullptr;

    // Zeroed, so a bitmap nobody has painted yet is black rather than whatever the heap held.
    auto* pBlock = static_cast<BITMAPINFO*>(std::calloc(1, static_cast<std::size_t>(nTotal)));
    if (!pBlock) return nullptr;

    // Members are filled in only once the allocation has succeeded, so a failed Create leaves the
    // object as Destroy left it.
    m_nColors = nColors;
    m_nStride = static_cast<DWORD>(nStride);
    m_bih.biSize = kHeaderSize;
    m_bih.biWidth = nWidth;
    // A positive height means bottom-up rows, the order SetPixelIndex counts on.
    m_bih.biHeight = nHeight;
    m_bih.biPlanes = 1;
    m_bih.biBitCount = nBitCount;
    m_bih.biCompression = BI_RGB;
    m_bih.biSizeImage = static_cast<DWORD>(nImage);
    m_pBMI = pBlock;
    std::memcpy(m_pBMI, &m_bih, kHeaderSize);
    return m_pBMI;
}

// Gives 0 for an empty object. An 8-bit bitmap of 10 x 2 has a stride of 12, so 1024 + 24 + 40 =
// 1088 bytes.
DWORD CDibSection::GetTotalSize() const { return 4u * m_nColors + m_bih.biSizeImage + m_bih.biSize; }

DWORD CDibSection::GetPaletteSize() const { return 4u * m_nColors; }

WORD CDibSection::GetColorCount() const { return m_nColors; }

// Points into the block, not into the GDI section. Above 8 bits per pixel there is no colour table
// and the pixels follow the header directly. The pointer dies with the next Create or Destroy.
BYTE* CDibSection::GetBits() const {
    if (!m_pBMI) return nullptr;
    return reinterpret_cast<BYTE*>(m_pBMI) + m_pBMI->bmiHeader.biSize + 4u * m_nColors;
}

LONG CDibSection::GetWidth() const { return m_bih.biWidth; }

LONG CDibSection::GetHeight() const { return m_bih.biHeight; }

DWORD CDibSection::GetStride() const { return m_nStride; }

WORD CDibSection::GetBitCount() const { return m_bih.biBitCount; }

void CDibSection::SetPaletteEntry(BYTE nIndex, BYTE red, BYTE green, BYTE blue) {
    if (!m_pBMI || nIndex >= m_nColors) return;
    ColorTable(m_pBMI)[nIndex] = RGBQUAD{blue, green, red, 0};
}

// Entry i takes grey level i, so 256 entries make a full ramp. The ends are then set to black and
// white, which turns a 2-entry table into 0 and 255.
void CDibSection::SetGrayPalette() {
    if (!m_pBMI || m_nColors == 0) return;
    RGBQUAD* pColors = ColorTable(m_pBMI);
    for (unsigned i = 0; i < m_nColors; ++i) {
        const auto v = static_cast<BYTE>(i % 256);
        pColors[i] = RGBQUAD{v, v, v, 0};
    }
    pColors[0] = RGBQUAD{0, 0, 0, 0};
    pColors[m_nColors - 1] = RGBQUAD{255, 255, 255, 0};
}

void CDibSection::BlendPalette(COLORREF crTarget, UINT nPercent) {
    if (!m_pBMI || m_nColors == 0) return;
    const UINT p = nPercent > 100 ? 100 : nPercent;
    // A weighted average, rounded down: 200 moved 25 percent toward 100 is (200 * 75 + 100 * 25) /
    // 100 = 175. The cap on p keeps the unsigned 100 - p from wrapping.
    const auto mix = [p](BYTE c, BYTE t) { return static_cast<BYTE>((c * (100 - p) + t * p) / 100); };
    RGBQUAD* pColors = ColorTable(m_pBMI);
    for (unsigned i = 0; i < m_nColors; ++i) {
        RGBQUAD& q = pColors[i];
        q.rgbRed = mix(q.rgbRed, GetRValue(crTarget));
        q.rgbGreen = mix(q.rgbGreen, GetGValue(crTarget));
        q.rgbBlue = mix(q.rgbBlue, GetBValue(crTarget));
    }
}

// Sets whole bytes, row padding included. In a 4-bit bitmap a byte holds two pixels, so 0x11
// paints everything with index 1.
void CDibSection::Fill(BYTE nIndex) {
    if (!m_pBMI) return;
    std::memset(GetBits(), nIndex, m_bih.biSizeImage);
}

void CDibSection::SetPixelIndex(int x, int y, BYTE nIndex) {
    if (!m_pBMI || m_nColors == 0) return;
    if (x < 0 || y < 0 || x >= m_bih.biWidth || y >= m_bih.biHeight) return;
    // Rows are stored bottom-up: the picture's top row is the last one in memory.
    const auto offset = static_cast<std::size_t>(m_bih.biHeight - 1 - y) * m_nStride +
                        static_cast<std::size_t>(x);
    // A 1- or 4-bit row has fewer bytes than pixels; the last bytes of the last row would
    // otherwise fall past the block.
    if (offset >= m_bih.biSizeImage) return;
    GetBits()[offset] = nIndex;
}

// Create gives both blocks the same layout, so one copy carries header, colours and pixels. An
// empty source has width 0, which makes Create fail and leaves this object empty. Copying onto
// itself is caught first, because Create would free the data to be copied.
void CDibSection::CopyFrom(const CDibSection& src) {
    if (&src == this) return;
    if (!Create(src.GetWidth(), src.GetHeight(), src.GetBitCount()) || !src.m_pBMI) return;
    std::memcpy(m_pBMI, src.m_pBMI, src.GetTotalSize());
}

void CDibSection::Draw(HDC hDC, int x, int y) {
    if (!m_pBMI) return;
    if (!m_hBitmap) {
        m_hBitmap = CreateDIBSection(hDC, m_pBMI, DIB_RGB_COLORS, &m_pBits, nullptr, 0);
        if (!m_hBitmap) return;
        if (!m_pBits) {
            DeleteObject(m_hBitmap);
            m_hBitmap = nullptr;
            return;
        }
    }
    // Done on every call, so edits made since the last Draw appear although the section itself is
    // reused.
    std::memcpy(m_pBits, GetBits(), m_bih.biSizeImage);
    if (!m_hDC) {
        m_hDC = CreateCompatibleDC(hDC);
        if (!m_hDC) return;
    }
    HGDIOBJ hOld = SelectObject(m_hDC, m_hBitmap);
    BitBlt(hDC, x, y, m_bih.biWidth, m_bih.biHeight, m_hDC, 0, 0, SRCCOPY);
    SelectObject(m_hDC, hOld);
}

BOOL CDibSection::Save(LPCTSTR lpszPath) {
    if (!lpszPath || lpszPath[0] == '\0' || !m_pBMI) return FALSE;
    HANDLE hFile = CreateFileA(lpszPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) return FALSE;

    BITMAPFILEHEADER bfh{};
    bfh.bfType = 0x4D42;  // "BM"
    bfh.bfSize = kFileHeaderSize + GetTotalSize();
    // For an 8-bit bitmap the pixels start at 14 + 40 + 1024 = 1078.
    bfh.bfOffBits = kFileHeaderSize + m_pBMI->bmiHeader.biSize + GetPaletteSize();
    DWORD nWritten = 0, nBlockWritten = 0;
    const bool ok = WriteFile(hFile, &bfh, kFileHeaderSize, &nWritten, nullptr) &&
                    nWritten == kFileHeaderSize &&
                    WriteFile(hFile, m_pBMI, GetTotalSize(), &nBlockWritten, nullptr) &&
                    nBlockWritten == GetTotalSize();
    // Closed on failure too, and before DeleteFileA: a file opened without sharing cannot be
    // deleted while its handle is open.
    const bool closed = CloseHandle(hFile) != FALSE;
    // Half a bitmap is worse than none.
    if (ok && closed) return TRUE;
    DeleteFileA(lpszPath);
    return FALSE;
}

RGBQUAD CDibSection::ToRGBQuad(COLORREF cr) {
    return RGBQUAD{GetBValue(cr), GetGValue(cr), GetRValue(cr), 0};
}
