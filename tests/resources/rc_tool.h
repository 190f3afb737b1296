// Runs the resource compiler on a script written by a test and reads back what it compiled,
// from the .res file it writes in the platform's format.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace rc_test {

struct Id {
    std::uint16_t ordinal = 0;
    std::u16string name;
    bool is_name() const { return !name.empty(); }
    bool operator==(const Id&) const = default;
};

inline Id ordinal(std::uint16_t n) { return Id{n, {}}; }
Id named(const std::string& ascii);

struct Compiled {
    Id type;
    Id name;
    std::uint16_t language;
    std::vector<std::uint8_t> data;
};

struct Result {
    int exit_code = -1;
    std::string errors;  // what the compiler printed
    std::vector<Compiled> resources;

    // The one resource of that type and name; fails the test when there is not exactly one.
    const Compiled& get(const Id& type, const Id& name) const;
    std::size_t count(const Id& type) const;
};

// A scratch directory with the script and any other files a test names.
class Workspace {
public:
    Workspace();
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    void write(const std::string& relative, const std::string& contents);
    void write(const std::string& relative, const std::vector<std::uint8_t>& contents);
    const std::filesystem::path& dir() const { return dir_; }

    // Compiles `script` (written as script.rc) with extra command-line arguments.
    Result compile(const std::string& script, const std::string& arguments = "");
    // Runs the compiler with exactly these arguments; for the C++ and depfile outputs.
    int run(const std::string& arguments, std::string* errors = nullptr);
    // Runs a program in the workspace; its exit status, -1 if it did not exit.
    int run_program(const std::string& program, const std::string& arguments, std::string* errors = nullptr);

private:
    std::filesystem::path dir_;
};

// Little-endian reading of compiled bytes.
std::uint32_t u16(const std::vector<std::uint8_t>& b, std::size_t at);
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at);
// The zero-terminated UTF-16 string at `at`; `at` moves past it.
std::u16string text(const std::vector<std::uint8_t>& b, std::size_t& at);

} // namespace rc_test
