/*
 * Installs a shell script as xdg-open at the front of PATH and reads back what it was called with.
 * The directory is made on the first call of fake_opener_directory, which a namespace-scope
 * reference forces during startup, and is deleted at exit. Script and reader share only the
 * record's name, built from the process id, and its layout.
 */
#include "fake_opener.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace backend_tests {

namespace {

// The record is written to a temporary name and renamed, so a reader never sees half of it.
constexpr const char* script = R"(#!/bin/sh
record="$(dirname "$0")/run.$$"
{ printf '%s\n' "$#"; for a in "$@"; do printf '%s\0' "$a"; done; } > "$record.part"
mv "$record.part" "$record"
)";

std::string make_fake() {
    char pattern[] = "/tmp/tandro-fake-open-XXXXXX";
    const char* made = mkdtemp(pattern);
    // With no directory PATH stays as it was, and the empty string becomes the lasting result.
    if (!made) return {};
    const std::string directory = made;
    const std::string program = directory + "/xdg-open";
    std::ofstream(program) << script;
    chmod(program.c_str(), 0755);
    const char* path = std::getenv("PATH");
    // The old entries must stay behind the new one, because the script itself needs dirname and
    // mv.
    setenv("PATH", (directory + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
    // The lambda asks for the directory only at exit; asking here would re-enter the static's own
    // initialization.
    std::atexit([] { std::filesystem::remove_all(fake_opener_directory()); });
    return directory;
}

// Made while the program starts, before main and its threads.
const std::string& directory_at_start = fake_opener_directory();

} // namespace

const std::string& fake_opener_directory() {
    // Never destroyed: the exit handler that removes the directory reads it.
    static const std::string* directory = new std::string(make_fake());
    return *directory;
}

std::optional<std::vector<std::string>> fake_opener_arguments(pid_t pid) {
    const std::string record = fake_opener_directory() + "/run." + std::to_string(pid);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(record)) {
        if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::ifstream in(record, std::ios::binary);
    std::string count_line;
    std::getline(in, count_line);
    const std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    std::size_t start = 0;
    // Each NUL closes one argument, so "a\0b c\0" gives "a" and "b c", and empty arguments and
    // newlines survive.
    for (std::size_t end; (end = rest.find('\0', start)) != std::string::npos; start = end + 1)
        arguments.push_back(rest.substr(start, end - start));
    if (std::to_string(arguments.size()) != count_line) return std::nullopt;
    return arguments;
}

} // namespace backend_tests
