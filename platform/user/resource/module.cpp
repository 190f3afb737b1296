/*
 * Treats the running executable as the only module. GetModuleHandleA matches a requested name
 * against the executable's file name, read once from /proc/self/exe, and answers with the constant
 * that is_program compares handles to. That handle is an identity only; this code never reads
 * through it.
 */
#include "user/resource/module.h"

#include "kernel/fail.h"

#include <platform/win32/resource.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform::user::resources {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The program's file name without directory, in lower case.
const std::string& program_name() {
    // Allocated once and never freed, so the returned reference stays valid even during static
    // destruction.
    static const std::string* const name = [] {
        std::error_code ec;
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        return new std::string(lower(ec ? std::string() : exe.filename().string()));
    }();
    return *name;
}

// "C:\dir\tandro_demo.EXE", "tandro_demo.exe" and "tandro_demo" all name the program.
bool names_program(std::string_view name) {
    const std::size_t slash = name.find_last_of("/\\");
    std::string base = lower(slash == std::string_view::npos ? name : name.substr(slash + 1));
    // Tried before stripping, so an executable whose own name ends in .exe still matches in full.
    if (base == program_name()) return true;
    for (std::string_view suffix : {".exe", ".dll"}) {
        // The size test keeps a bare ".exe" whole; the break means at most one suffix is removed.
        if (base.size() > suffix.size() && base.ends_with(suffix)) {
            base.resize(base.size() - suffix.size());
            break;
        }
    }
    return !base.empty() && base == program_name();
}

} // namespace

// The load address of a 32-bit program on the platform.
HMODULE program_module() { return reinterpret_cast<HMODULE>(std::uintptr_t{0x00400000}); }

bool is_program(HMODULE module, bool null_is_program) {
    return module == program_module() || (null_is_program && module == nullptr);
}

} // namespace platform::user::resources

HMODULE GetModuleHandleA(LPCSTR module_name) {
    using namespace platform::user::resources;
    if (!module_name || names_program(module_name)) return program_module();
    return platform::fail<HMODULE>(ERROR_MOD_NOT_FOUND);
}
