// The stock objects (GetStockObject) and the default 1x1 monochrome bitmap every new memory DC
// holds. They are created once, on first use, and never deleted.
#pragma once

#include <memory>

#include <platform/win32/gdi.h>

#include "gdi/object.h"

namespace platform::gdi {

class Bitmap;

struct StockEntry {
    HGDIOBJ handle = nullptr;
    std::shared_ptr<GdiObject> object;
};

// Null handle for an index that names no stock object.
StockEntry stock(int index);
StockEntry default_bitmap();

} // namespace platform::gdi
