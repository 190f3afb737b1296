// A private directory for profile files, removed after each test, and environment overrides.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace tests {

// The environment belongs to the whole process, so overrides must be undone in reverse order.
// Nested locals do that by themselves.
class ScopedEnv {
public:
    // Keeps the name as a pointer, so it must outlive the object, as a literal does. The old value
    // is copied before setenv, which may invalidate what getenv returned.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        // A variable that was unset is removed again and not left behind empty.
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

class ProfileFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so the string afterwards holds the real name.
        std::string pattern = (std::filesystem::temp_directory_path() / "afx-profile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    const std::string& dir() const { return dir_; }
    std::string path() const { return dir_ + "/p.ini"; }

    static void write_text_at(const std::string& file, const std::string& text) {
        // Binary mode keeps \r\n and NUL bytes as given.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    void write_text(const std::string& text) const { write_text_at(path(), text); }
    static std::string read_text_at(const std::string& file) {
        // A missing file reads as empty text, without an error.
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string read_text() const { return read_text_at(path()); }
    static bool exists(const std::string& file) { return std::filesystem::exists(file); }

private:
    std::string dir_;
};

} // namespace tests
