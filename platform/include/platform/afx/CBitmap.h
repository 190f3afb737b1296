// CBitmap: a bitmap wrapper.
#pragma once

#include <platform/afx/CGdiObject.h>

// Creates bitmaps and copies their raw bits. The Create calls hand the new handle to Attach, which
// makes this object its owner, and the other calls work on m_hObject.
class CDC;

class CBitmap : public CGdiObject {
public:
    CBitmap() = default;

    static CBitmap* PASCAL FromHandle(HBITMAP handle);
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }

    BOOL CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits) {
        return Attach(::CreateBitmap(width, height, planes, bits_per_pixel, bits));
    }
    BOOL CreateBitmapIndirect(const BITMAP* bitmap) {
        // bmWidthBytes is not passed on, so the rows at bmBits need the word-aligned stride
        // CreateBitmap assumes: 10 pixels at 1 bit take 2 bytes.
        return CreateBitmap(bitmap->bmWidth, bitmap->bmHeight, bitmap->bmPlanes,
                            bitmap->bmBitsPixel, bitmap->bmBits);
    }
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    int GetBitmap(BITMAP* bitmap) const { return GetObject(sizeof(BITMAP), bitmap); }
    DWORD SetBitmapBits(DWORD count, const void* bits) {
        return static_cast<DWORD>(::SetBitmapBits(static_cast<HBITMAP>(m_hObject), count, bits));
    }
    DWORD GetBitmapBits(DWORD count, LPVOID bits) const {
        return static_cast<DWORD>(
            ::GetBitmapBits(static_cast<HBITMAP>(m_hObject), static_cast<LONG>(count), bits));
    }
};
