// Well-formed but odd templates through the public calls, modal and modeless: any styles,
// absurd positions and item sizes, empty and very long strings, unknown classes, an item count beyond the
// items. The call makes a dialog or fails cleanly; either way no window is left behind.
// Fonts come from a small set, because each distinct dialog font is kept for the process.
// Sizes stay within what a screen holds: the headless screen keeps the pixels of every
// top-level window (up to 16384 x 16384) and a dialog's pixels grow with its font, so giant
// dialogs or fonts would make each input take seconds without reaching other code.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include <platform/win32.h>

#include "byte_writer.h"
#include "user/dialog/dialog_template.h"
#include "user/window/windows.h"

namespace {

class Writer : public ByteWriter {
public:
    void text(const std::u16string& s) {
        for (char16_t c : s) word(static_cast<std::uint16_t>(c));
        word(0);
    }
};

std::u16string some_text(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: return {};
    case 1: return std::u16string(0x7FFF, u'x');  // the longest a field may be
    default: {
        std::u16string s;
        for (std::size_t n = in.ConsumeIntegralInRange<std::size_t>(1, 40); n > 0; --n) {
            const auto unit = in.ConsumeIntegral<std::uint16_t>();
            s += static_cast<char16_t>(unit == 0 ? u'?' : unit);
        }
        return s;
    }
    }
}

// A menu, class or text field: nothing, an ordinal or a string (which must not start with
// 0xFFFF, the ordinal mark).
void field(Writer& w, FuzzedDataProvider& in, const std::vector<std::u16string>& names) {
    const int kind = in.ConsumeIntegralInRange(0, 3);
    if (kind == 0) {
        w.word(0);
    } else if (kind == 1) {
        w.word(0xFFFF);
        w.word(in.ConsumeBool() ? static_cast<std::uint16_t>(0x80 + in.ConsumeIntegralInRange(0, 6))
                                : in.ConsumeIntegral<std::uint16_t>());
    } else if (kind == 2 && !names.empty()) {
        w.text(names[in.ConsumeIntegralInRange<std::size_t>(0, names.size() - 1)]);
    } else {
        std::u16string s = some_text(in);
        if (!s.empty() && s.front() == 0xFFFF) s.front() = u'x';
        w.text(s);
    }
}

std::vector<std::uint8_t> odd_template(FuzzedDataProvider& in) {
    static const std::vector<std::u16string> classes{u"Button", u"edit", u"STATIC", u"No Such Class", u"#32770"};
    static const std::array<std::u16string, 4> faces{u"MS Sans Serif", u"Tahoma", u"", u"No Such Face"};
    static constexpr std::array<std::uint16_t, 6> points{0, 1, 8, 9, 24, 0x7FFF};
    static constexpr std::array<std::uint16_t, 4> weights{0, 400, 700, 0xFFFF};
    static constexpr std::array<std::uint8_t, 4> charsets{0, 1, 2, 255};

    const bool extended = in.ConsumeBool();
    auto style = in.ConsumeIntegral<std::uint32_t>();
    // A plain template whose style has 0xFFFF as its high word reads as an extended one.
    if (!extended && (style >> 16) == 0xFFFF) style &= 0x7FFFFFFF;
    const auto items = in.ConsumeIntegralInRange<std::uint16_t>(0, 6);
    // Now and then the count claims more items than follow.
    const std::uint16_t count = in.ConsumeIntegralInRange(0, 15) == 0 ? in.ConsumeIntegral<std::uint16_t>() : items;
    Writer w;
    if (extended) {
        w.word(1);
        w.word(0xFFFF);
        w.dword(in.ConsumeIntegral<std::uint32_t>());
        w.dword(in.ConsumeIntegral<std::uint32_t>());
        w.dword(style);
    } else {
        w.dword(style);
        w.dword(in.ConsumeIntegral<std::uint32_t>());
    }
    w.word(count);
    w.word(in.ConsumeIntegral<std::uint16_t>());
    w.word(in.ConsumeIntegral<std::uint16_t>());
    w.word(static_cast<std::uint16_t>(in.ConsumeIntegralInRange<short>(-300, 300)));
    w.word(static_cast<std::uint16_t>(in.ConsumeIntegralInRange<short>(-300, 300)));
    field(w, in, {});
    field(w, in, classes);
    w.text(some_text(in));
    if (style & DS_SETFONT) {
        w.word(points[in.ConsumeIntegralInRange<std::size_t>(0, points.size() - 1)]);
        if (extended) {
            w.word(weights[in.ConsumeIntegralInRange<std::size_t>(0, weights.size() - 1)]);
            w.byte(in.ConsumeBool() ? 1 : 0);
            w.byte(charsets[in.ConsumeIntegralInRange<std::size_t>(0, charsets.size() - 1)]);
        }
        w.text(faces[in.ConsumeIntegralInRange<std::size_t>(0, faces.size() - 1)]);
    }
    for (std::uint16_t i = 0; i < items; ++i) {
        w.align();
        if (extended) w.dword(in.ConsumeIntegral<std::uint32_t>());
        w.dword(in.ConsumeIntegral<std::uint32_t>());
        w.dword(in.ConsumeIntegral<std::uint32_t>());
        for (int k = 0; k < 4; ++k) w.word(in.ConsumeIntegral<std::uint16_t>());
        if (extended) {
            w.dword(in.ConsumeIntegral<std::uint32_t>());
        } else {
            w.word(in.ConsumeIntegral<std::uint16_t>());
        }
        field(w, in, classes);
        field(w, in, {});
        const auto extra = in.ConsumeIntegralInRange<std::uint16_t>(0, 12);
        w.word(extended || extra == 0 ? extra : static_cast<std::uint16_t>(extra + 2));
        for (std::uint16_t k = 0; k < extra; ++k) w.byte(in.ConsumeIntegral<std::uint8_t>());
    }
    return w.bytes;
}

INT_PTR CALLBACK ending_procedure(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) EndDialog(dialog, 7);
    return message == WM_INITDIALOG;
}

// The reader may look this far past an address without a size; beyond what was written it
// finds zeros.
std::uint8_t* room() {
    static auto* bytes = new std::uint8_t[platform::user::dialog::unbounded_template_size]();
    return bytes;
}

} // namespace

// fontconfig keeps its configuration for the life of the process, as the layer's font cache
// keeps its fonts.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

// The first dialog makes what the layer keeps for good (the desktop window among others), so
// that counting windows around each input counts only what the input made.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::uint8_t empty[4 * 8] = {};
    if (const HWND dialog =
            CreateDialogIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(empty), nullptr, &ending_procedure, 0))
        DestroyWindow(dialog);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const bool modal = in.ConsumeBool();
    const std::vector<std::uint8_t> bytes = odd_template(in);
    if (bytes.size() > platform::user::dialog::unbounded_template_size) return 0;
    std::memcpy(room(), bytes.data(), bytes.size());
    const auto* t = reinterpret_cast<LPCDLGTEMPLATEA>(room());

    const std::size_t before = platform::user::window_handles().size();
    if (modal) {
        // A template may name a class whose window procedure is not a dialog's ("Button"):
        // the dialog procedure then never sees WM_INITDIALOG, so a quit ends the loop instead.
        PostQuitMessage(0);
        DialogBoxIndirectParamA(nullptr, t, nullptr, &ending_procedure, 0);
    } else if (const HWND dialog = CreateDialogIndirectParamA(nullptr, t, nullptr, &ending_procedure, 0)) {
        if (!DestroyWindow(dialog)) std::abort();
    }
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    if (platform::user::window_handles().size() != before) std::abort();
    std::memset(room(), 0, bytes.size());
    return 0;
}
