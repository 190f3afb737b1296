// CFont: a font wrapper.
#pragma once

#include <platform/afx/CGdiObject.h>

class CDC;

class CFont : public CGdiObject {
public:
    CFont() = default;

    static CFont* PASCAL FromHandle(HFONT handle);
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }

    BOOL CreateFontIndirect(const LOGFONT* font) { return Attach(::CreateFontIndirectA(font)); }
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strike_out, BYTE charset, BYTE out_precision,
                    BYTE clip_precision, BYTE quality, BYTE pitch_and_family, LPCTSTR face) {
        return Attach(::CreateFontA(height, width, escapement, orientation, weight, italic,
                                    underline, strike_out, charset, out_precision, clip_precision,
                                    quality, pitch_and_family, face));
    }
    // point_size is in tenths of a point, converted at the DC's (or the screen's) pixels per inch.
    BOOL CreatePointFont(int point_size, LPCTSTR face, CDC* dc = nullptr);
    int GetLogFont(LOGFONT* font) const { return GetObject(sizeof(LOGFONT), font); }
};
