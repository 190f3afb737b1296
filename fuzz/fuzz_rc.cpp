// Compiles the input as a resource script, as tandro_rc does, and writes both outputs. Beside
// the script are a header, an include directory, an icon, a cursor, a bitmap and a data file,
// so statements that name them can succeed. A CompileError or another std::exception is the
// compiler refusing the input cleanly; a crash, leak, UB report or hang is a fault.
#include "compile.h"
#include "error.h"
#include "output.h"
#include "temp_directory.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

void write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string le(std::uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>(v >> (8 * i));
    return s;
}

// A 1 x 1, 32-bit image as icon files hold it: the header (height doubled for the mask),
// one pixel and one padded row of mask.
std::string icon_image() {
    return le(40, 4) + le(1, 4) + le(2, 4) + le(1, 2) + le(32, 2) + le(0, 4) + le(8, 4) +
           std::string(16, '\0') + le(0x00FF0000, 4) + le(0, 4);
}

std::string icon_file(bool cursor) {
    const std::string image = icon_image();
    return le(0, 2) + le(cursor ? 2 : 1, 2) + le(1, 2) + std::string("\1\1\0\0", 4) +
           le(cursor ? 0 : 1, 2) + le(cursor ? 0 : 32, 2) + le(static_cast<std::uint32_t>(image.size()), 4) +
           le(22, 4) + image;
}

std::string bitmap_file() {
    const std::string info = le(40, 4) + le(1, 4) + le(1, 4) + le(1, 2) + le(24, 2) + le(0, 4) + le(4, 4) +
                             std::string(16, '\0');
    return "BM" + le(14 + 40 + 4, 4) + le(0, 4) + le(14 + 40, 4) + info + std::string("\0\0\xFF\0", 4);
}

// Made once per process and removed at its end.
class Workspace {
public:
    Workspace() {
        fs::create_directory(dir() / "inc");
        write(dir() / "ids.h", "#define IDC_FUZZ 100\n#define IDS_FUZZ (IDC_FUZZ + 1)\n#define NAME \"fuzz\"\n"
                              "int code_is_ignored(void);\n");
        write(dir() / "inc" / "shared.rc", "#ifndef SHARED\n#define SHARED 7\nSHARED RCDATA { SHARED }\n#endif\n");
        write(dir() / "small.ico", icon_file(false));
        write(dir() / "small.cur", icon_file(true));
        write(dir() / "small.bmp", bitmap_file());
        write(dir() / "data.bin", "RIFF\0\0\0\0WAVE");
    }

    const fs::path& dir() const { return temp_.path(); }

private:
    TempDirectory temp_{"fuzz_rc"};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Workspace workspace;
    const fs::path script = workspace.dir() / "script.rc";
    write(script, std::string(reinterpret_cast<const char*>(data), size));
    try {
        rc::CompileOptions options;
        options.include_dirs = {workspace.dir() / "inc"};
        const rc::Compilation compiled = rc::compile(script, options);
        rc::res_file(compiled.resources);
        rc::cpp_source(compiled.resources, "script.rc");
        rc::depfile("script.res", compiled.dependencies);
    } catch (const rc::CompileError& e) {
        e.where().str();
    } catch (const std::exception&) {
    }
    return 0;
}
