// CGdiObject: the class library's wrapper of a GDI object handle. An object made through a
// Create call (or Attach) owns its handle and deletes it when destroyed. FromHandle gives the
// thread's permanent wrapper of a handle, or a temporary one that owns nothing and lives until
// the thread's next idle time (DeleteTempMap).
#pragma once

#include <platform/win32.h>
#include <platform/afx/CObject.h>

class CGdiObject : public CObject {
public:
    CGdiObject() = default;
    ~CGdiObject() override;

    HGDIOBJ m_hObject = nullptr;

    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    static CGdiObject* PASCAL FromHandle(HGDIOBJ handle);
    static void PASCAL DeleteTempMap();

    BOOL Attach(HGDIOBJ handle);
    HGDIOBJ Detach();
    BOOL DeleteObject();

    int GetObject(int count, LPVOID buffer) const;
    UINT GetObjectType() const;
    BOOL CreateStockObject(int index);

    BOOL operator==(const CGdiObject& other) const { return m_hObject == other.m_hObject; }
    BOOL operator!=(const CGdiObject& other) const { return m_hObject != other.m_hObject; }
};
