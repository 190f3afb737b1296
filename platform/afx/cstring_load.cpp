#include <platform/afx/CString.h>

#include "afx/cstring_loader.h"

namespace platform::afx {

namespace {

StringLoader& loader() {
    static auto* instance = new StringLoader;
    return *instance;
}

} // namespace

void set_string_loader(StringLoader load) { loader() = std::move(load); }

} // namespace platform::afx

BOOL CString::LoadString(UINT id) {
    const auto& load = platform::afx::loader();
    std::string text;
    if (!load || !load(id, text)) return FALSE;
    data_ = std::move(text);
    return TRUE;
}
