/*
 * Replaces the text with a string resource; an id without one returns FALSE and keeps the old
 * text.
 */
#include <platform/afx/CString.h>

#include "user/resource/string_resource.h"

BOOL CString::LoadString(UINT id) {
    std::optional<std::string> text = platform::user::resources::string_resource(id);
    if (!text) return FALSE;
    data_ = std::move(*text);
    return TRUE;
}
