// tandro_rc: compiles a resource script into a C++ source that links the resources into a
// program (or, for tools and tests, into a .res file).
#include "compile.h"
#include "output.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>

namespace {

namespace fs = std::filesystem;

constexpr const char* usage =
    "usage: tandro_rc [-I dir]... [-D name[=value]]... [-c code-page] [-l language]\n"
    "                 -o output.cpp|output.res [--depfile file] script.rc\n";

struct Options {
    rc::CompileOptions compile;
    fs::path output, depfile, script;
};

// Any malformed command line ends in nullopt, which main answers with the usage text and exit code
// 2. No argument is half applied and then ignored.
std::optional<Options> parse_arguments(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes a value joined to its option ("-Iinclude") or, failing that, the next argument
        // ("-I include"), which moves i past it. The test of arg[1] keeps "--depfile" from being
        // cut up as if "depfile" were a joined value.
        auto value = [&]() -> std::optional<std::string> {
            if (arg.size() > 2 && arg[1] != '-') return arg.substr(2);
            if (i + 1 < argc) return std::string(argv[++i]);
            return std::nullopt;
        };
        if (arg.rfind("-I", 0) == 0 || arg.rfind("-D", 0) == 0 || arg.rfind("-c", 0) == 0 ||
            arg.rfind("-l", 0) == 0 || arg.rfind("-o", 0) == 0 || arg == "--depfile") {
            const std::optional<std::string> v = value();
            if (!v) return std::nullopt;
            try {
                // The second character tells the options apart; for "--depfile" it is '-', which
                // lands in the default case.
                switch (arg[1]) {
                case 'I': o.compile.include_dirs.emplace_back(*v); break;
                case 'D': {
                    const std::size_t eq = v->find('=');
                    // Only the first '=' splits, so "A=1=2" defines A as "1=2". Without '=' the
                    // value stays empty.
                    o.compile.defines.emplace_back(v->substr(0, eq), eq == std::string::npos ? "" : v->substr(eq + 1));
                    break;
                }
                case 'c': o.compile.code_page = std::stoi(*v); break;
                // Read as hexadecimal: "409" is 0x409. Like stoi above, stoul throws on text that
                // is not a number, and the catch below turns that into a usage error.
                case 'l': o.compile.language = static_cast<std::uint16_t>(std::stoul(*v, nullptr, 16)); break;
                case 'o': o.output = *v; break;
                default: o.depfile = *v; break;
                }
            } catch (const std::exception&) {
                return std::nullopt;
            }
        } else if (!arg.empty() && arg[0] != '-' && o.script.empty()) {
            o.script = arg;
        } else {
            return std::nullopt;
        }
    }
    // Checked after the loop because the options may come in any order around the script name.
    if (o.script.empty() || o.output.empty() || !rc::is_supported_code_page(o.compile.code_page)) return std::nullopt;
    return o;
}

// Written beside the target and renamed, so a failed or interrupted run never leaves a
// half-written output for the build to pick up.
void write_file(const fs::path& path, const std::string& contents) {
    const fs::path temporary = path.string() + ".tmp";
    {
        // The inner block closes the stream before the rename. The flush forces buffered bytes
        // out, so a failed write throws here and the old target stays in place.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << contents;
        if (!out.flush()) throw std::runtime_error("cannot write '" + temporary.string() + "'");
    }
    fs::rename(temporary, path);
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parse_arguments(argc, argv);
    if (!options) {
        std::cerr << usage;
        return 2;
    }
    try {
        const rc::Compilation compiled = rc::compile(options->script, options->compile);
        write_file(options->output, options->output.extension() == ".res"
                                        ? rc::res_file(compiled.resources)
                                        : rc::cpp_source(compiled.resources, options->script.filename().string()));
        // Written last, so a run that fails to compile or to write its output leaves the
        // dependency list untouched.
        if (!options->depfile.empty()) {
            write_file(options->depfile, rc::depfile(options->output.string(), compiled.dependencies));
        }
    } catch (const rc::CompileError& e) {
        // Compile errors name their place in the script, while other failures, such as an
        // unwritable output, carry the program's name instead. Both exit with 1, apart from the 2
        // of a bad command line.
        std::cerr << e.where().str() << ": " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "tandro_rc: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
