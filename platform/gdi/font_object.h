// A font object: the LOGFONTA it was created from. The text renderer (gdi/text) resolves it to
// a face and size and may keep what it found in `rendering`, so each font is resolved once.
#pragma once

#include <memory>

#include <platform/win32/gdi.h>

#include "gdi/object.h"

namespace platform::gdi {

class Font final : public GdiObject {
public:
    explicit Font(const LOGFONTA& logfont) : logfont_(logfont) {
        logfont_.lfFaceName[LF_FACESIZE - 1] = '\0';
    }

    DWORD type() const override { return OBJ_FONT; }
    const LOGFONTA& logfont() const { return logfont_; }

    // The renderer's resolved data for this font; read and written under the drawing lock.
    mutable std::shared_ptr<void> rendering;

private:
    LOGFONTA logfont_;
};

} // namespace platform::gdi
