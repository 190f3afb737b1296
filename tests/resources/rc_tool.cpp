/*
 * Runs a program in a scratch directory through the shell and turns what it leaves there into
 * values a test can compare. Workspace::compile writes the script, calls run, which goes through
 * run_program, and on success hands the bytes of out.res to read_res. That walks the entries with
 * the little-endian readers at the end, and Result then looks entries up by type and name. The
 * scratch directory is shared by all runs of one Workspace, so script.rc, out.res and errors.txt
 * are replaced from run to run.
 */
#include "resources/rc_tool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>
#include <fstream>
#include <sstream>

namespace rc_test {
namespace fs = std::filesystem;
namespace {

// A file that cannot be opened yields an empty string, not an error.
std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A leading 0xFFFF marks an ordinal, so FF FF 06 00 reads as ordinal 6; anything else is the start
// of a string. Either way `at` ends up just past the field.
Id read_id(const std::vector<std::uint8_t>& b, std::size_t& at) {
    if (u16(b, at) == 0xFFFF) {
        Id id{static_cast<std::uint16_t>(u16(b, at + 2)), {}};
        at += 4;
        return id;
    }
    return Id{0, text(b, at)};
}

// Entries: data size, header size, type, name, padding to 4, data version, memory flags,
// language, version, characteristics; then the data, padded to 4.
std::vector<Compiled> read_res(const std::vector<std::uint8_t>& b) {
    std::vector<Compiled> out;
    std::size_t at = 0;
    while (at + 8 <= b.size()) {
        const std::size_t start = at, data_size = u32(b, at), header_size = u32(b, at + 4);
        std::size_t field = at + 8;
        Compiled c;
        c.type = read_id(b, field);
        c.name = read_id(b, field);
        // Language, version and characteristics take the last 2 + 4 + 4 bytes of the header, so
        // counting back from its end avoids working out the padding after the name.
        c.language = static_cast<std::uint16_t>(u16(b, start + header_size - 10));
        c.data.assign(b.begin() + static_cast<std::ptrdiff_t>(start + header_size),
                      b.begin() + static_cast<std::ptrdiff_t>(start + header_size + data_size));
        // Drops the empty entry of type 0 that opens a 32-bit .res file, so tests count real
        // resources.
        if (!(c.type == ordinal(0))) out.push_back(std::move(c));
        // Rounds up to the next multiple of 4: an entry ending at 37 is followed by one at 40.
        at = (start + header_size + data_size + 3) / 4 * 4;
    }
    return out;
}

} // namespace

// Widens char by char, which is correct for ASCII only.
Id named(const std::string& ascii) { return Id{0, std::u16string(ascii.begin(), ascii.end())}; }

// Scans the whole list instead of stopping at the first match, so that duplicates fail as well.
const Compiled& Result::get(const Id& type, const Id& name) const {
    const Compiled* found = nullptr;
    int matches = 0;
    for (const Compiled& c : resources) {
        if (c.type == type && c.name == name) {
            found = &c;
            ++matches;
        }
    }
    if (matches != 1) {
        ADD_FAILURE() << matches << " resources of that type and name; compiler said: " << errors;
        // ADD_FAILURE does not end the test, so the caller still needs a reference that stays
        // valid.
        static const Compiled none{};
        return none;
    }
    return *found;
}

std::size_t Result::count(const Id& type) const {
    std::size_t n = 0;
    for (const Compiled& c : resources) n += c.type == type;
    return n;
}

Workspace::Workspace() {
    // mkdtemp replaces the X's in place, so it needs a writable buffer.
    std::string pattern = (fs::temp_directory_path() / "tandro_rc_test_XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
}

Workspace::~Workspace() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

void Workspace::write(const std::string& relative, const std::string& contents) {
    const fs::path path = dir_ / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

void Workspace::write(const std::string& relative, const std::vector<std::uint8_t>& contents) {
    write(relative, std::string(contents.begin(), contents.end()));
}

int Workspace::run(const std::string& arguments, std::string* errors) {
    return run_program(TANDRO_RC_PATH, arguments, errors);
}

// The arguments go to the shell unquoted, so one string can carry several; a name with spaces
// needs its own quotes.
int Workspace::run_program(const std::string& program, const std::string& arguments, std::string* errors) {
    const fs::path error_file = dir_ / "errors.txt";
    const std::string command = "cd '" + dir_.string() + "' && '" + program + "' " + arguments + " 2> '" +
                                error_file.string() + "'";
    const int status = std::system(command.c_str());
    if (errors) *errors = read_all(error_file);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Result Workspace::compile(const std::string& script, const std::string& arguments) {
    write("script.rc", script);
    // Otherwise output from an earlier compile in this workspace could pass for this one's.
    fs::remove(dir_ / "out.res");
    Result r;
    r.exit_code = run(arguments + " -o out.res script.rc", &r.errors);
    if (r.exit_code == 0) {
        const std::string bytes = read_all(dir_ / "out.res");
        r.resources = read_res(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }
    return r;
}

std::uint32_t u16(const std::vector<std::uint8_t>& b, std::size_t at) {
    // Reading past the end gives the marker 0xDEAD instead of touching memory outside the vector.
    return at + 2 <= b.size() ? static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8)) : 0xDEAD;
}

std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return u16(b, at) | (u16(b, at + 2) << 16);
}

// Also stops at the end of the data when there is no terminator.
std::u16string text(const std::vector<std::uint8_t>& b, std::size_t& at) {
    std::u16string s;
    while (at + 2 <= b.size()) {
        const auto c = static_cast<char16_t>(u16(b, at));
        at += 2;
        if (c == 0) break;
        s += c;
    }
    return s;
}

} // namespace rc_test
