// Where a script went wrong, reported as "file:line: message".
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace rc {

// Copies share one file name, so tokens and errors can each hold a location; a null file prints as
// "<command line>".
struct Location {
    std::shared_ptr<const std::string> file;
    int line = 0;

    std::string str() const { return (file ? *file : std::string("<command line>")) + ":" + std::to_string(line); }
};

// what() holds the bare message; the position must be fetched from where().
class CompileError : public std::runtime_error {
public:
    CompileError(Location where, const std::string& message)
        : std::runtime_error(message), where_(std::move(where)) {}

    const Location& where() const { return where_; }

private:
    Location where_;
};

// Being noreturn, it can end a function that returns a value.
[[noreturn]] inline void fail(const Location& where, const std::string& message) {
    throw CompileError(where, message);
}

} // namespace rc
