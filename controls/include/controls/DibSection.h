// A device-independent bitmap held in memory (header, colour table and pixels in one block),
// drawn through a DIB section and saved as a .bmp file.
#pragma once

#include <platform/win32.h>

class CDibSection {
public:
    CDibSection();
    virtual ~CDibSection();
    CDibSection(const CDibSection&) = delete;
    CDibSection& operator=(const CDibSection&) = delete;

    void Destroy();
    // Width and height must be positive and the bit count 1, 4, 8, 16, 24 or 32; otherwise,
    // or when memory runs out, NULL and the object stays empty. Colours and pixels start
    // zeroed.
    BITMAPINFO* Create(int nWidth, int nHeight, WORD nBitCount);

    DWORD GetTotalSize() const;
    DWORD GetPaletteSize() const;
    WORD GetColorCount() const;
    BYTE* GetBits() const;
    LONG GetWidth() const;
    LONG GetHeight() const;
    DWORD GetStride() const;
    WORD GetBitCount() const;

    void SetPaletteEntry(BYTE nIndex, BYTE red, BYTE green, BYTE blue);
    void SetGrayPalette();
    // Moves every colour-table entry nPercent (at most 100) of the way toward crTarget.
    void BlendPalette(COLORREF crTarget, UINT nPercent);
    void Fill(BYTE nIndex);
    // y = 0 is the top row. One byte per pixel: right for 8-bit bitmaps only.
    void SetPixelIndex(int x, int y, BYTE nIndex);
    void CopyFrom(const CDibSection& src);

    // The colour table is read when the DIB section is made, at the first Draw after Create.
    void Draw(HDC hDC, int x, int y);
    // FALSE for an empty path, an empty object, or a file that cannot be written; a failed
    // write removes the file.
    BOOL Save(LPCTSTR lpszPath);

    static RGBQUAD ToRGBQuad(COLORREF cr);

protected:
    BITMAPINFO* m_pBMI;
    BITMAPINFOHEADER m_bih;
    DWORD m_nStride;
    WORD m_nColors;
    HBITMAP m_hBitmap;
    HDC m_hDC;
    void* m_pBits;
};
