// Compiles the input as the file of an ICON, a CURSOR and a BITMAP statement in turn, as
// tandro_rc does, and writes both outputs. The image readers see every byte of the file, which
// the script fuzzer cannot vary. A CompileError is the compiler refusing the file cleanly; a
// crash, leak, UB report or hang is a fault.
#include "compile.h"
#include "error.h"
#include "output.h"
#include "temp_directory.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

void write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

constexpr const char* scripts[] = {"1 ICON \"image\"\n", "1 CURSOR \"image\"\n", "1 BITMAP \"image\"\n"};

// Made once per process and removed at its end.
class Workspace {
public:
    Workspace() {
        for (std::size_t i = 0; i < std::size(scripts); ++i) write(script(i), scripts[i]);
    }

    const fs::path& dir() const { return temp_.path(); }
    fs::path script(std::size_t i) const { return dir() / ("script" + std::to_string(i) + ".rc"); }

private:
    TempDirectory temp_{"fuzz_rc_images"};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Workspace workspace;
    write(workspace.dir() / "image", std::string(reinterpret_cast<const char*>(data), size));
    for (std::size_t i = 0; i < std::size(scripts); ++i) {
        try {
            const rc::Compilation compiled = rc::compile(workspace.script(i), rc::CompileOptions{});
            rc::res_file(compiled.resources);
            rc::cpp_source(compiled.resources, "script.rc");
        } catch (const rc::CompileError& e) {
            e.where().str();
        }
    }
    return 0;
}
