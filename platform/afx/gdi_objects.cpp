// CGdiObject and its handle-typed wrappers.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <type_traits>

#include <platform/afx/CBitmap.h>
#include <platform/afx/CBrush.h>
#include <platform/afx/CDC.h>
#include <platform/afx/CFont.h>
#include <platform/afx/CGdiObject.h>
#include <platform/afx/CPen.h>

#include "afx/gdi_handle_maps.h"

namespace {

// The permanent wrapper of a handle if it has the wanted class, else a temporary one of that
// class, so that CBrush::FromHandle and friends hand out objects of their own class.
template <class T>
T* typed_from_handle(HGDIOBJ handle) {
    return static_cast<T*>(platform::afx::find_or_make(
        handle,
        [](const CGdiObject& o) {
            if constexpr (std::is_same_v<T, CGdiObject>)
                return true;
            else
                return dynamic_cast<const T*>(&o) != nullptr;
        },
        []() -> std::unique_ptr<CGdiObject> { return std::make_unique<T>(); }));
}

} // namespace

CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ handle) {
    // The object's type decides the wrapper's class.
    switch (::GetObjectType(handle)) {
    case OBJ_PEN: return typed_from_handle<CPen>(handle);
    case OBJ_BRUSH: return typed_from_handle<CBrush>(handle);
    case OBJ_FONT: return typed_from_handle<CFont>(handle);
    case OBJ_BITMAP: return typed_from_handle<CBitmap>(handle);
    default: return typed_from_handle<CGdiObject>(handle);
    }
}

void PASCAL CGdiObject::DeleteTempMap() { platform::afx::free_temporary_objects(); }

BOOL CGdiObject::Attach(HGDIOBJ handle) {
    if (!handle) return FALSE;
    // An object holds one handle: a second Create replaces (and deletes) the first.
    if (m_hObject) DeleteObject();
    m_hObject = handle;
    platform::afx::add_permanent(handle, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ handle = m_hObject;
    if (handle) platform::afx::remove_permanent(handle, this);
    m_hObject = nullptr;
    return handle;
}

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject) return FALSE;
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int count, LPVOID buffer) const {
    return ::GetObjectA(m_hObject, count, buffer);
}

UINT CGdiObject::GetObjectType() const { return ::GetObjectType(m_hObject); }

BOOL CGdiObject::CreateStockObject(int index) { return Attach(::GetStockObject(index)); }

CPen* PASCAL CPen::FromHandle(HPEN handle) { return typed_from_handle<CPen>(handle); }
CBrush* PASCAL CBrush::FromHandle(HBRUSH handle) { return typed_from_handle<CBrush>(handle); }
CFont* PASCAL CFont::FromHandle(HFONT handle) { return typed_from_handle<CFont>(handle); }
CBitmap* PASCAL CBitmap::FromHandle(HBITMAP handle) { return typed_from_handle<CBitmap>(handle); }

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}

BOOL CFont::CreatePointFont(int point_size, LPCTSTR face, CDC* dc) {
    HDC hdc = dc ? dc->m_hDC : ::GetDC(nullptr);
    // Tenths of a point at the device's pixels per inch: 72 points an inch.
    const int pixels = ::GetDeviceCaps(hdc, LOGPIXELSY) * point_size / 720;
    if (!dc) ::ReleaseDC(nullptr, hdc);
    LOGFONTA lf{};
    lf.lfHeight = -std::abs(pixels);
    lf.lfCharSet = DEFAULT_CHARSET;
    if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}
